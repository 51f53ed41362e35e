/*
 * Sells one circuit zone for money and swaps its locked and unlocked panels. Awake shows the price
 * and the locked look, Update keeps the button tinted by the current balance, and
 * CheckUnlockStatus takes the payment, opens the zone through UnlockZone and then tells the
 * circuit manager. UnlockZone alone neither charges nor notifies the manager.
 */
#include "circuit/Kiv_Zone.hpp"

#include "circuit/Kiv_CircuitManager.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/NumberFormat.hpp"
#include "progress/GameController.hpp"

namespace {
float SquaredDistance(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}
}  // namespace

void Kiv_Zone::Awake() {
    if (priceTxt) priceTxt->text = NumberFormat::N0(cost);
    if (lockedPanel) lockedPanel->SetActive(true);
    if (unlockedPanel) unlockedPanel->SetActive(false);
}

void Kiv_Zone::Update() {
    if (!unlockBtnBg) return;
    const GameController* gc = GameController::Instance.get();
    const Color wanted = gc && gc->currentMoney >= cost ? canUnlockClr : lockClr;
    // The colour is written only when it differs; 1e-10 is a squared distance, so channel
    // differences of about 0.00001 count as equal.
    if (SquaredDistance(unlockBtnBg->color, wanted) >= 1e-10f) unlockBtnBg->color = wanted;
}

void Kiv_Zone::CheckUnlockStatus() {
    // A second press on an open zone's control would take the price again and count a zone
    // that does not exist.
    if (isOpen) return;
    GameController* gc = GameController::Instance.get();
    if (!gc || gc->currentMoney < cost) return;
    // The price is taken once on either path; the controller is charged directly only when there
    // is no UI.
    if (UIController* ui = UIController::Instance.get()) ui->IncrementMoney(-cost, 0, MoneyChange::Cause::Purchase);
    else gc->IncrementMoney(-cost, MoneyChange::Cause::Purchase);
    // Opened before the manager is told, so unlocked() is already true when UpdateZone runs.
    UnlockZone();
    if (Kiv_CircuitManager* manager = Kiv_CircuitManager::Instance.get()) manager->UpdateZone();
}

void Kiv_Zone::UnlockZone() {
    isOpen = true;
    if (lockedPanel) lockedPanel->SetActive(false);
    if (unlockedPanel) unlockedPanel->SetActive(true);
}

void Kiv_Zone::Inspect(Inspector& in) {
    in.Field("lockedPanel", lockedPanel);
    in.Field("unlockedPanel", unlockedPanel);
    in.Field("cost", cost);
    in.Field("priceTxt", priceTxt);
    in.Field("unlockBtnBg", unlockBtnBg);
    in.Field("canUnlockClr", canUnlockClr);
    in.Field("lockClr", lockClr);
}
