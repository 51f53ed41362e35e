#pragma once
#include <cstdint>

#include "battle/UpgradeController.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Button;
class Text;

// One screen button per upgrade: shows the level and the price of the next step, or "MAX", and
// greys itself out while the step cannot be bought.
class UpgradeButtonController : public MonoBehaviour {
public:
    UpgradeType upgradeType = UpgradeType::FireRate;
    Ref<Button> button;  // its disabled colour greys the texts
    Ref<Text> upgradeLevelText;
    Ref<Text> upgradePriceText;

    UpgradeButtonController() = default;
    UpgradeButtonController(const UpgradeButtonController&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

private:
    void Upgrade();
    void UpdateUpgradeInfo();
    void HandleUpgradeComplete(UpgradeType _upgradeType, int level);
    void UpdateUpgradeLevelText();
    void UpdateUpgradePriceText();
    void SetClickable(bool clickable);

    // Enabling again must not add a second click listener or subscription: one sale per click.
    bool registered_ = false;
    std::uint64_t clickListener_ = 0;
    Ref<Button> listenedButton_;
    CallbackList<>::Token loadedToken_ = 0;
    CallbackList<UpgradeType, int>::Token completeToken_ = 0;
};
