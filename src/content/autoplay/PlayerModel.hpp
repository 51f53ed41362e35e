#pragma once
#include <optional>
#include <string>

// How one kind of player plays: its pace and its slips. The auto-player draws every whim from
// its own seeded generator, so one model and one seed always play the same game.
//
//   default   the auto-player as it always was: every 8 frames, every socket filled, no slips
//   casual    a person's pace (an action every 15 to 45 frames, slow drags, a boost every 8 s at
//             most) with a person's slips: now and then a drop that misses or a merge not seen
//   careless  misses about one drop in ten, overlooks most merges, buys an upgrade step now and
//             then, leaves more sockets empty
//   sharp     fast, merges before anything else, spends the second currency at once, no slips
//   probe     the casual player whose first try of each level presses PLAY and nothing else
//   stalled   the casual player who, after level N, stops buying and merging and only presses
//             PLAY (and retry, and next): whether the levels after N need a player who grows
struct PlayerModel {
    enum class Style { Default, Casual, Probe, Careless, Sharp, Stalled };

    Style style = Style::Default;
    bool human = false;             // acts at a drawn pace, not on a fixed cadence
    int thinkEveryFrames = 8;       // the fixed cadence; a human's pace is drawn around it
    int dragMoves = 6;              // pointer moves from the part to its target
    float boostEverySeconds = 4;    // the shortest time between two taps on the floor
    float forgetSocketChance = 0;   // per strip socket and level: left empty this level
    float missDropChance = 0;       // per drag: let go halfway
    float overlookMergeChance = 0;  // per look for a merge: not seen this time
    float upgradeChance = 1;        // per start screen: looks at the upgrades at all
    int upgradesPerLook = -1;       // steps bought at one look; -1: all it can afford
    bool mergeFirst = false;        // merges before docking and buying, or after docking
    int stallAfterLevel = 0;        // stalled: plays no more than PLAY after this level

    static PlayerModel Of(Style style, int stallAfterLevel = 0);
    // "default", "casual", "probe", "careless", "sharp" or "stalled-N" (N a level from 1).
    static std::optional<PlayerModel> Named(const std::string& name);
};
