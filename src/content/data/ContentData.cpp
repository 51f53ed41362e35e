/*
 * Holds the one set of content the program plays with and works out a numbered level's battle from
 * it. Current loads the built-in set on first use, while Use and UseFolder replace it.
 * NumberedBattle takes a scene's battle from LevelBattle and applies the factors from StepOf.
 */
#include "content/data/ContentData.hpp"

#include <cmath>

#include "content/data/ContentReader.hpp"
#include "content/data/EmbeddedContent.hpp"
#include "platform/services/Assert.hpp"
#include "platform/storage/Files.hpp"

namespace {
std::optional<ContentData>& Chosen() {
    static std::optional<ContentData> chosen;
    return chosen;
}
}  // namespace

std::optional<ContentData> ContentData::BuiltIn(std::string* error) {
    return ContentReader::Read(EmbeddedContent::kLevels, EmbeddedContent::kEconomy, error);
}

// The reference points into the shared slot, so a later Use changes what it shows.
const ContentData& ContentData::Current() {
    std::optional<ContentData>& chosen = Chosen();
    if (!chosen) {
        std::string error;
        chosen = BuiltIn(&error);
        VL_ASSERT(chosen, error.c_str());
    }
    return *chosen;
}

void ContentData::Use(ContentData data) { Chosen() = std::move(data); }

bool ContentData::UseFolder(const std::string& folder, std::string* error) {
    std::string texts[2];
    const char* names[] = {"levels.json", "economy.json"};
    for (int i = 0; i < 2; ++i) {
        const std::string path = folder + "/" + names[i];
        // Asked before reading, so an oversized file or one that is not regular is turned down
        // unread.
        if (std::string problem = ContentReader::FileProblem(path); !problem.empty()) {
            if (error) *error = problem;
            return false;
        }
        std::optional<std::string> text = Files::ReadAllText(path);
        if (!text) {
            if (error) *error = "cannot read " + path;
            return false;
        }
        texts[i] = std::move(*text);
    }
    std::string why;
    std::optional<ContentData> data = ContentReader::Read(texts[0], texts[1], &why);
    if (!data) {
        // The reader's message already begins with the file name, so adding the folder completes
        // the path.
        if (error) *error = folder + "/" + why;
        return false;
    }
    Use(std::move(*data));
    return true;
}

const BattleDesc& ContentData::LevelBattle(int levelIndex) const {
    VL_ASSERT(!levels.empty(), "the content has no levels");
    const int last = static_cast<int>(levels.size()) - 1;
    // Clamped at both ends: -1 gives the first scene, an index past the end the last.
    return levels[static_cast<std::size_t>(levelIndex < 0 ? 0 : levelIndex > last ? last : levelIndex)];
}

ContentData::LevelStep ContentData::StepOf(int level) const {
    // The -1 tells NumberedBattle that there are no steps; the reader accepts no negative value
    // from a file.
    if (steps.empty()) return {.maxRewardPerDefeat = -1};
    const int listed = static_cast<int>(steps.size());
    if (level < 1) level = 1;
    if (level <= listed) return steps[static_cast<std::size_t>(level - 1)];
    // The scenes come round every five levels: a level past the list repeats the listed one that
    // was played in the same scene, grown by the levels it lies beyond the list.
    const int cycle = listed < 5 ? listed : 5;
    const int past = level - listed;
    // With 12 listed levels, level 14 has past = 2 and index 12 - 5 + 1 = 8, which is level 9,
    // five levels earlier. Its factors then grow by the square of the growth.
    LevelStep step = steps[static_cast<std::size_t>(listed - cycle + (past - 1) % cycle)];
    step.hp *= std::pow(beyond.hpGrowth, static_cast<float>(past));
    step.waves *= std::pow(beyond.wavesGrowth, static_cast<float>(past));
    return step;
}

BattleDesc ContentData::NumberedBattle(int levelIndex, int level) const {
    // A copy, so the shared content keeps its unscaled numbers.
    BattleDesc battle = LevelBattle(levelIndex);
    const LevelStep step = StepOf(level);
    if (step.maxRewardPerDefeat < 0) return battle;  // no level steps: the scene as it is
    battle.maxRewardPerDefeat = step.maxRewardPerDefeat;
    for (AreaDesc& area : battle.areas)
        for (TowerDesc& tower : area.towers) {
            // Limited while still a double, because 10,000,000 x 1000 would not fit an int.
            const double hp = std::round(static_cast<double>(tower.hp) * step.hp);
            tower.hp = hp < 1 ? 1 : hp > 10'000'000 ? 10'000'000 : static_cast<int>(hp);
            // A small factor may empty a wave: the scenes' counts are large enough to leave a
            // level as few enemies as it needs.
            for (int& count : tower.waves) {
                const double n = std::round(static_cast<double>(count) * step.waves);
                count = n > 1000 ? 1000 : static_cast<int>(n);
            }
        }
    return battle;
}
