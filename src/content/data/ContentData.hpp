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

    BattleDesc tutorialBattle;
    std::vector<BattleDesc> levels;  // level scenes in order, from the first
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
};
