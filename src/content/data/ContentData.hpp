#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/BattleBuilder.hpp"

// The numbers the level scenes are built from: the battles, the prices, the starting money.
// They live in content/levels.json and content/economy.json (built into the program), so a
// designer can try another balance from a folder of such files without rebuilding.
struct ContentData {
    struct ShopPrice {
        int price = 100;  // the first purchase
        int step = 50;    // the rise: step x (purchases so far + 1)
    };

    // One level number's own battle, on top of the scene it is played in: the scenes come back
    // every five levels and the towers' multiplier stops growing at level 10, so without these
    // the game would stop getting harder while the upgrades go on making the player stronger.
    struct LevelStep {
        float hp = 1;                // factor on every tower's health before the level's multiplier
        float waves = 1;             // factor on every wave's enemy count, rounded
        int maxRewardPerDefeat = 0;  // the second currency this level pays for 900 defeated enemies
    };
    // Past the last listed level the last five come back in turn, each time this much harder.
    struct Beyond {
        float hpGrowth = 1;     // per level past the last listed one
        float wavesGrowth = 1;  // per level past the last listed one
    };

    BattleDesc tutorialBattle;
    std::vector<BattleDesc> levels;  // level scenes in order, from the first
    std::vector<LevelStep> steps;    // level numbers in order, from level 1
    Beyond beyond;
    int tutorialStartingMoney = 250;
    std::array<ShopPrice, 3> shop{};                    // battery, lamp, transformer
    std::vector<std::array<int, 3>> stripSocketPrices;  // per strip; 0: open from the start
    std::vector<int> zonePrices;                        // circuit zones for sale, in offer order
    std::array<int, 3> upgradeStartingPrices{20, 20, 20};
    float upgradePriceMultiplier = 2.2f;

    // What the scenes are built from: the built-in files, or those of the last UseFolder.
    static const ContentData& Current();
    // Reads DIR/levels.json and DIR/economy.json; on an error keeps the current data and says why.
    static bool UseFolder(const std::string& folder, std::string* error);
    static std::optional<ContentData> BuiltIn(std::string* error);
    static void Use(ContentData data);

    const BattleDesc& LevelBattle(int levelIndex) const;  // 0: the first level scene
    // The battle of level number `level` (1: the first level after the tutorial), played in the
    // level scene `levelIndex` (0: the first): the scene's towers with that level's step applied.
    BattleDesc NumberedBattle(int levelIndex, int level) const;
    LevelStep StepOf(int level) const;
};
