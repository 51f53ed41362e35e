/*
 * Sells one kind of part. Each frame the player's money is compared with the price and the button
 * is switched on or off; a press asks the board for a level-1 part and, only if one was made,
 * takes the price, raises it and counts the purchase. At two blocks of the tutorial a press also
 * reports a block's end and start.
 */
#include "board/Kiv_BuyButton.hpp"

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "interface/Qor_HapticManager.hpp"
#include "interface/UIController.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/math/Color.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
constexpr int kTutorialFirstPurchaseBlock = 0;
constexpr int kTutorialSecondPurchaseBlock = 3;
}  // namespace

void Kiv_BuyButton::Awake() { baseCost = cost; }

void Kiv_BuyButton::Start() {
    UpdateCost();
    if (!button) return;
    const Ref<Kiv_BuyButton> self = this;
    // The listener tests its Ref first, so a press that comes after this component is gone does
    // nothing.
    button->onClick.AddListener([self] {
        if (self) self->OnButtonPress();
    });
}

void Kiv_BuyButton::Update() {
    GameController* gc = GameController::Instance.get();
    if (!gc || !button) return;
    if (gc->currentMoney >= cost) {
        // Returning here while already enabled limits the colour change and the tutorial call to
        // the moment the price becomes affordable.
        if (button->interactable) return;
        button->interactable = true;
        if (costTxt) costTxt->color = Color::white();
        Kiv_TutorialController* tutorial = Kiv_TutorialController::Instance.get();
        if (tutorial && tutorial->tutIndex == kTutorialSecondPurchaseBlock) tutorial->OnBlockStarted(0);
    } else if (button->interactable) {
        button->interactable = false;
        if (costTxt) costTxt->color = button->colors.disabledColor;
    }
}

void Kiv_BuyButton::OnButtonPress() {
    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    // A full board makes no part, so the player is not charged and the price does not rise.
    if (!grid || !grid->AddPart(type, 1, false)) return;
    if (UIController* ui = UIController::Instance.get()) ui->IncrementMoney(-cost, 0, MoneyChange::Cause::Purchase);
    if (Qor_HapticManager* haptics = Qor_HapticManager::Instance.get()) haptics->PlayPreset(HapticPreset::LightImpact);
    // The step grows with each purchase, and clicks must still hold the count before this one:
    // from a cost of 100 with increments of 50 the price goes to 150, 250, then 400.
    cost += incrementAmount * (clicks + 1);
    UpdateCost();
    clicks += 1;
    Kiv_TutorialController* tutorial = Kiv_TutorialController::Instance.get();
    if (tutorial &&
        (tutorial->tutIndex == kTutorialFirstPurchaseBlock || tutorial->tutIndex == kTutorialSecondPurchaseBlock)) {
        tutorial->OnBlockEnded(0);
        tutorial->OnBlockStarted(0);
    }
}

void Kiv_BuyButton::UpdateCost() {
    if (costTxt) costTxt->text = NumberFormat::N0(cost);
}

void Kiv_BuyButton::Inspect(Inspector& in) {
    in.Field("type", type);
    in.Field("button", button);
    in.Field("cost", cost);
    in.Field("incrementAmount", incrementAmount);
    in.Field("costTxt", costTxt);
}
