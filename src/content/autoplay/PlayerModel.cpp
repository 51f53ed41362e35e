/*
 * Turns a style, or its name on a command, into the numbers that set a player's pace and slips.
 * Named parses the text and hands over to Of, which starts from the struct's defaults, lays the
 * casual figures over them and then changes what sets the style apart. Nothing is shared between
 * calls.
 */
#include "content/autoplay/PlayerModel.hpp"

#include "platform/services/NumberParser.hpp"

PlayerModel PlayerModel::Of(Style style, int stallAfterLevel) {
    PlayerModel m;
    m.style = style;
    if (style == Style::Default) return m;
    // A person: about two actions a second, drags that take a quarter of a second.
    m.human = true;
    m.thinkEveryFrames = 30;
    m.dragMoves = 12;
    m.boostEverySeconds = 8;
    m.forgetSocketChance = 0.2f;
    m.missDropChance = 0.03f;
    m.overlookMergeChance = 0.15f;
    // Casual and Probe keep the figures above; they differ in the style field alone.
    switch (style) {
        case Style::Careless:
            m.thinkEveryFrames = 45;
            m.forgetSocketChance = 0.4f;
            m.missDropChance = 0.1f;
            m.overlookMergeChance = 0.6f;
            m.upgradeChance = 0.3f;
            m.upgradesPerLook = 1;
            m.boostEverySeconds = 12;
            break;
        case Style::Sharp:
            m.thinkEveryFrames = 12;
            m.dragMoves = 8;
            m.boostEverySeconds = 3;
            m.forgetSocketChance = 0;
            m.missDropChance = 0;
            m.overlookMergeChance = 0;
            m.mergeFirst = true;
            break;
        case Style::Stalled: m.stallAfterLevel = stallAfterLevel; break;
        default: break;
    }
    return m;
}

std::optional<PlayerModel> PlayerModel::Named(const std::string& name) {
    if (name == "default") return Of(Style::Default);
    if (name == "casual") return Of(Style::Casual);
    if (name == "probe") return Of(Style::Probe);
    if (name == "careless") return Of(Style::Careless);
    if (name == "sharp") return Of(Style::Sharp);
    const std::string stalled = "stalled-";
    // A prefix test: "stalled-3" leaves "3" and gives level 3, while "stalled-0" and "stalled-x"
    // end in nullopt.
    if (name.rfind(stalled, 0) == 0) {
        const std::optional<int> level = NumberParser::Parse<int>(name.substr(stalled.size()));
        if (level && *level >= 1) return Of(Style::Stalled, *level);
    }
    return std::nullopt;
}
