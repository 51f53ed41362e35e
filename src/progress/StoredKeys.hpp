#pragma once

// The names the game stores its integers under in PlayerPrefs. They are the save format: a key
// renamed here loses whatever players stored under the old name, so each is written only here.
// A socket's key is formed from its strip and index by Zun_StripController::SlotKey.
struct StoredKeys {
    // The player's progress, stored together by GameController.
    static constexpr const char* kCurrentLevel = "currentLevel";
    static constexpr const char* kProgressedLevels = "progressedLevels";
    static constexpr const char* kCurrentMoney = "currentMoney";
    static constexpr const char* kSecondCurrency = "secondCurrency";
    static constexpr const char* kHighScore = "highScore";
    static constexpr const char* kLastScene = "LastScene";        // the build index to resume in
    static constexpr const char* kZunLevel = "ZunLevel";          // reported to the publisher kit
    static constexpr const char* kTutorialDone = "TutorialDone";  // present once the tutorial ends
    // The number of the save point whose progress the store last committed; the circuit save
    // file carries the number of the save point it holds.
    static constexpr const char* kSaveGeneration = "saveGeneration";

    // The settings the player toggles (1 on, 0 off).
    static constexpr const char* kCanSFX = "canSFX";
    static constexpr const char* kCanVibrate = "canVibrate";

    // The battle upgrades' levels and prices, one pair per upgrade.
    static constexpr const char* kFireRateLevel = "SyrupLevel";
    static constexpr const char* kHealthLevel = "CoffeeLevel";
    static constexpr const char* kSpeedLevel = "MilkLevel";
    static constexpr const char* kFireRatePrice = "SyrupPrice";
    static constexpr const char* kHealthPrice = "CoffeePrice";
    static constexpr const char* kSpeedPrice = "MilkPrice";
};
