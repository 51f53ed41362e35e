#pragma once
#include "content/scenes/BattleBuilder.hpp"
#include "content/scenes/BoardBuilder.hpp"
#include "content/scenes/CircuitBuilder.hpp"
#include "content/scenes/HudBuilder.hpp"
#include "content/scenes/SettingsBuilder.hpp"

struct PlayableDesc {
    BattleDesc battle;
    CircuitDesc circuit;
    HudDesc hud;
};

// Everything a level and the tutorial share, created in the order their first ticks need:
// the settings object first (its progress load runs before every other first tick), then the
// HUD, the camera and floor, the board (the circuit manager takes its placement on creation),
// the upgrades (they listen to the progress load), the strips, the enemy side and the battle,
// the circuit and its manager (whose restore docks parts into the strips' sockets), and last
// the scene's own helpers.
class PlayableScene {
public:
    struct Result {
        SettingsBuilder::Result settings;
        HudBuilder::Result hud;
        BoardBuilder::Result board;
        BattleBuilder::Result battle;
        CircuitBuilder::Result circuit;
    };

    static Result Build(const PlayableDesc& desc);
    // The helpers that watch the game: sounds and praise, the free battery.
    static void AddHelpers(Result& r);
};
