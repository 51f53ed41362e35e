#pragma once
#include <array>
#include <string>

#include "content/scenes/SettingsBuilder.hpp"

class Button;
class GameObject;
class Kiv_BuyButton;
class Text;
class Transform;
class UpgradeButtonController;

struct HudDesc {
    std::string title = "VOLTLANE";  // shown on the start screen
    std::string hint;                // a line under the title
    bool upgrades = true;            // the start screen sells the battle upgrades
};

// The screen overlay of a playable scene, one canvas named "HUD":
//   HUD/MoneyText, LevelText, SecondCurrencyText       always shown
//   HUD/Play (hudPanel): IncomeRateText, RestartButton
//   HUD/Shop (the battle's buy button): BatteryButton, LampButton, TransformerButton
//   HUD/StartScreen (startPanel): Title, Hint, PlayButton, Toggles/SfxButton, Toggles/VibrationButton,
//       Upgrades/FireRateButton, HealthButton, SpeedButton
//   HUD/LevelComplete (score panel): Title, RewardText, NextButton
//   HUD/LevelFailed (stars panel): Title, Stars/Star_0..2, Confetti, RewardText, RetryButton
//   HUD/GameOver, HUD/Fade, HUD/MoneyPanel, HUD/GuideButton, HUD/Expressions,
//   HUD/Notices (short messages of ours), HUD/Effects (sparks of feedback, never read)
// and wires every field of the settings object's UIController to it.
class HudBuilder {
public:
    struct Result {
        GameObject* hud = nullptr;
        GameObject* shop = nullptr;
        std::array<Kiv_BuyButton*, 3> buyButtons{};  // battery, lamp, transformer
        std::array<UpgradeButtonController*, 3> upgradeButtons{};
        Button* playButton = nullptr;
        Button* nextButton = nullptr;
        Button* retryButton = nullptr;
        Button* restartButton = nullptr;
        Transform* notices = nullptr;
        Transform* lessons = nullptr;  // banners that teach in a level, in the tutorial hints' place
        Transform* effects = nullptr;
    };

    static Result Build(const SettingsBuilder::Result& settings, const HudDesc& desc);
};
