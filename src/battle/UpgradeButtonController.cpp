/*
 * Connects one button to the shared upgrade seller and keeps its texts and clickable state
 * current. A click goes to UpgradeController::Upgrade, and the result comes back through the
 * static OnUpgradeComplete list rather than a return value. Loads and sales both end in
 * UpdateUpgradeInfo, which reads level, price and currency afresh, so no copy of them is kept
 * here.
 */
#include "battle/UpgradeButtonController.hpp"

#include <string>

#include "platform/core/Inspector.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

void UpgradeButtonController::Awake() {
    // A copy of a button registers on its own, never under its original's tokens.
    registered_ = false;
    clickListener_ = 0;
    loadedToken_ = completeToken_ = 0;
}

void UpgradeButtonController::OnEnable() {
    if (registered_) return;
    registered_ = true;
    if (button) {
        // The listener holds a Ref and tests it, so a click arriving after this component is gone
        // does nothing.
        Ref<UpgradeButtonController> self = this;
        clickListener_ = button->onClick.AddListener([self] {
            if (self) self->Upgrade();
        });
        // Remembers which button got the listener, so OnDestroy removes it from that one even if
        // the button field has changed since.
        listenedButton_ = button;
    }
    // These callbacks capture a bare this in static lists that outlive the scene object, so
    // OnDestroy must unsubscribe both.
    loadedToken_ = UpgradeController::OnDataLoaded.Subscribe([this] { UpdateUpgradeInfo(); });
    completeToken_ = UpgradeController::OnUpgradeComplete.Subscribe(
        [this](UpgradeType type, int level) { HandleUpgradeComplete(type, level); });
}

void UpgradeButtonController::OnDestroy() {
    if (!registered_) return;
    UpgradeController::OnDataLoaded.Unsubscribe(loadedToken_);
    UpgradeController::OnUpgradeComplete.Unsubscribe(completeToken_);
    if (listenedButton_) listenedButton_->onClick.RemoveListener(clickListener_);
    registered_ = false;
}

void UpgradeButtonController::Upgrade() {
    if (UpgradeController::Instance) UpgradeController::Instance->Upgrade(upgradeType);
}

void UpgradeButtonController::UpdateUpgradeInfo() {
    UpdateUpgradeLevelText();
    UpdateUpgradePriceText();
}

// The arguments are ignored because a sale of another upgrade also spends the currency this
// button's clickable state depends on.
void UpgradeButtonController::HandleUpgradeComplete(UpgradeType, int) { UpdateUpgradeInfo(); }

void UpgradeButtonController::UpdateUpgradeLevelText() {
    UpgradeController* upgrades = UpgradeController::Instance.get();
    if (!upgrades || !upgradeLevelText) return;
    upgradeLevelText->text = std::to_string(upgrades->GetUpgradeLevel(upgradeType));
}

void UpgradeButtonController::SetClickable(bool clickable) {
    if (button) button->interactable = clickable;
    const Color shade = clickable || !button ? Color(1, 1, 1, 1) : button->colors.disabledColor;
    if (upgradeLevelText) upgradeLevelText->color = shade;
    if (upgradePriceText) upgradePriceText->color = shade;
}

void UpgradeButtonController::UpdateUpgradePriceText() {
    UpgradeController* upgrades = UpgradeController::Instance.get();
    if (!upgrades) return;
    if (upgrades->GetUpgradeLevel(upgradeType) >= upgrades->MaxUpgradeLevel) {
        if (upgradePriceText) upgradePriceText->text = "MAX";
        SetClickable(false);
        return;
    }
    const int price = upgrades->GetUpgradePrice(upgradeType);
    if (upgradePriceText) upgradePriceText->text = std::to_string(price);
    // Without a GameController the currency counts as 0, so a price above 0 leaves the button
    // greyed.
    const int currency = GameController::Instance ? GameController::Instance->secondCurrency : 0;
    SetClickable(price <= currency);
}

void UpgradeButtonController::Inspect(Inspector& in) {
    in.Field("upgradeType", upgradeType);
    in.Field("button", button);
    in.Field("upgradeLevelText", upgradeLevelText);
    in.Field("upgradePriceText", upgradePriceText);
}
