#include "circuit/Kiv_Slot.hpp"

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "interface/Qor_HapticManager.hpp"
#include "interface/UIController.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/NumberFormat.hpp"
#include "progress/GameController.hpp"

namespace {
constexpr int kTutorialDockBlock = 1;
}

// Constant-initialised, so hooks installed by other files' static initialisers are never undone.
constinit Kiv_Slot::BattleHooks Kiv_Slot::battleHooks;

void Kiv_Slot::Awake() { stripController = battleHooks.findStrip ? battleHooks.findStrip(*this) : nullptr; }

void Kiv_Slot::OnTriggerEnter(Collider* other) {
    Kiv_Part* part = other->gameObject()->GetComponent<Kiv_Part>();
    // The held part can fire this again while docked; ignoring it keeps it from becoming a
    // candidate for its own socket.
    if (!part || part == slottedPart.get()) return;
    canSlot = true;
    partInRange = part;
}

void Kiv_Slot::OnTriggerExit(Collider* other) {
    Kiv_Part* part = other->gameObject()->GetComponent<Kiv_Part>();
    if (!part) return;
    if (!slotted) canSlot = false;
    if (part == slottedPart.get()) {
        // The part keeps its parent and `attachedCircuitSlot` until something else docks it;
        // a holder that took it first (the exit can come a step after) keeps it in use.
        if (part->attachedCircuitSlot.get() == this) part->TogglePart(false);
        slottedPart = nullptr;
        UpdateSlot();
    }
    partInRange = nullptr;
}

// A hidden socket hears no exit of what hovered over it; kept, it would take that part in
// once shown again, wherever the player had released it meanwhile.
void Kiv_Slot::OnDisable() {
    canSlot = false;
    partInRange = nullptr;
}

void Kiv_Slot::Update() {
    if (!canSlot || !isUnlocked || !partInRange || slotted) return;
    Kiv_Part* part = partInRange.get();
    if (part->movement && part->movement->isDragged) return;
    if (!part->MayRestIn(this)) {
        // Let go over another holder: what this socket heard of it is a step old.
        canSlot = false;
        partInRange = nullptr;
        return;
    }

    slottedPart = part;
    slotted = true;
    if (onSlotFX) onSlotFX->Play();
    Kiv_TutorialController* tutorial = Kiv_TutorialController::Instance.get();
    if (tutorial && tutorial->tutIndex == kTutorialDockBlock) {
        tutorial->OnBlockEnded(0);
        tutorial->OnBlockStarted(0);
    }
    if (battleHooks.startBattle) battleHooks.startBattle();
    if (Qor_HapticManager* haptics = Qor_HapticManager::Instance.get()) haptics->PlayPreset(HapticPreset::LightImpact);
    UpdateSlot();
}

// Goes by `slottedPart` alone and derives both flags from it, so callers set or clear that
// reference first.
void Kiv_Slot::UpdateSlot() {
    if (Kiv_Part* part = slottedPart.get()) {
        part->DockToSlot(transform(), true);
        part->TogglePart(true);
        slotted = true;
        canSlot = false;
    } else {
        // Also the deferred dock of a restored part that went away in the meantime.
        slottedPart = nullptr;
        canSlot = false;
        slotted = false;
    }
    RefreshStrip();
}

void Kiv_Slot::RefreshStrip() {
    if (Component* strip = stripController.get(); strip && battleHooks.updateStripSlots)
        battleHooks.updateStripSlots(*strip);
}

void Kiv_Slot::SlotPart(Kiv_Part* part) {
    slotted = true;
    slottedPart = part;
    // A part the restore already put in this socket is in use from then on: the docking below
    // waits, and a lane socket hidden until PLAY would leave the part marked free for as long.
    if (part && part->transform()->parent() == transform()) part->TogglePart(true);
    Invoke(
        "UpdateSlot", [this] { UpdateSlot(); }, kRestoreDockDelay);
}

void Kiv_Slot::TakeReleased(Kiv_Part* part) {
    if (!part || part == slottedPart.get()) return;
    canSlot = true;
    partInRange = part;
}

// A part this socket does not hold is ignored, so a late or mistaken call cannot empty it.
void Kiv_Slot::RemoveAttachedItem(Kiv_Part* part) {
    if (!part || part != slottedPart.get()) return;
    part->TogglePart(false);
    slottedPart = nullptr;
    UpdateSlot();
}

// When `oldPart` is the held one, UpdateSlot runs twice, first for the emptied socket and then for
// the new part. A null `newPart` leaves the socket empty.
void Kiv_Slot::ReplaceAttachedItem(Kiv_Part* oldPart, Kiv_Part* newPart) {
    RemoveAttachedItem(oldPart);
    slottedPart = newPart;
    slotted = newPart != nullptr;
    UpdateSlot();
}

void Kiv_Slot::OnMouseDown() { HandleBuyUnlock(); }

void Kiv_Slot::HandleBuyUnlock() {
    if (isUnlocked) return;
    GameController* gc = GameController::Instance.get();
    if (!gc || gc->currentMoney < cost) return;
    isUnlocked = true;
    // The strip redraws its sockets and stores the unlock; a socket off the strips redraws itself.
    if (stripController && battleHooks.updateStripSlots) RefreshStrip();
    else ToggleSlotStatus();
    if (UIController* ui = UIController::Instance.get()) ui->IncrementMoney(-cost, 0, MoneyChange::Cause::Purchase);
}

void Kiv_Slot::ToggleSlotStatus() {
    GameObject* locked = lockedTile.get();
    GameObject* unlocked = unlockedTile.get();
    if (!isUnlocked) {
        if (unlocked && unlocked->activeSelf()) unlocked->SetActive(false);
        if (locked && !locked->activeSelf()) locked->SetActive(true);
        if (priceTxt) priceTxt->text = NumberFormat::N0(cost);
    } else {
        if (unlocked && !unlocked->activeSelf()) unlocked->SetActive(true);
        if (locked && locked->activeSelf()) locked->SetActive(false);
    }
}

void Kiv_Slot::SparkSlotFX() {
    Kiv_Part* part = slottedPart.get();
    if (!slotted || !part || part->type != Kiv_PartType::Soldier || !onSlotFX) return;
    // Clearing first makes each spark start afresh instead of adding to the one still playing.
    onSlotFX->Clear();
    onSlotFX->Play();
}

// The shot may be destroyed before the frame ends, so it is held by Ref and tested again after the
// wait; if it is gone, nothing is spawned.
Routine Kiv_Slot::_HitTransformer(Ref<Component> shot) {
    co_await WaitForEndOfFrame();
    if (shot) Object::Instantiate(shot->gameObject(), shot->transform());
}

void Kiv_Slot::Inspect(Inspector& in) {
    in.Field("isUnlocked", isUnlocked);
    in.Field("lockedTile", lockedTile);
    in.Field("unlockedTile", unlockedTile);
    in.Field("slotted", slotted);
    in.Field("partInRange", partInRange);
    in.Field("slottedPart", slottedPart);
    in.Field("cost", cost);
    in.Field("priceTxt", priceTxt);
    in.Field("onSlotFX", onSlotFX);
}
