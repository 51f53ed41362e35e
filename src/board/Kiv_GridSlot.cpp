#include "board/Kiv_GridSlot.hpp"

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_Part.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/physics/Collider.hpp"

void Kiv_GridSlot::OnTriggerEnter(Collider* other) {
    Kiv_Part* part = other->gameObject()->GetComponent<Kiv_Part>();
    if (!part || part == slottedPart.get()) return;
    canSlot = true;
    partInRange = part;
}

void Kiv_GridSlot::OnTriggerExit(Collider* other) {
    Kiv_Part* part = other->gameObject()->GetComponent<Kiv_Part>();
    if (!part) return;
    if (!slotted) canSlot = false;
    if (part == slottedPart.get()) {
        slottedPart = nullptr;
        UpdateSlot();
    }
    partInRange = nullptr;
}

void Kiv_GridSlot::Update() {
    // A part destroyed in place (the restore clears the board that way) sends no leave message;
    // without this the cell would stay taken by nothing for the rest of the scene. Only the
    // taking is undone: a part put on the cell in its place may already have entered it.
    if (slotted && !slottedPart) {
        slotted = false;
        isUsed = false;
    }
    if (!canSlot || !partInRange || slotted) return;
    Kiv_Part* part = partInRange.get();
    if (part->movement && part->movement->isDragged) return;
    if (!part->MayRestIn(this)) {
        // Let go over another holder: what this cell heard of it is a step old.
        canSlot = false;
        partInRange = nullptr;
        return;
    }
    slotted = true;
    slottedPart = part;
    UpdateSlot();
}

void Kiv_GridSlot::TakeReleased(Kiv_Part* part) {
    if (!part || part == slottedPart.get()) return;
    canSlot = true;
    partInRange = part;
}

void Kiv_GridSlot::LetGo(Kiv_Part* part) {
    if (!part || part != slottedPart.get()) return;
    slottedPart = nullptr;
    UpdateSlot();
}

void Kiv_GridSlot::ReplaceAttachedItem(Kiv_Part* newPart) {
    slottedPart = newPart;
    UpdateSlot();
}

void Kiv_GridSlot::UpdateSlot() {
    if (Kiv_Part* part = slottedPart.get()) {
        isUsed = true;
        // `slotted` follows `slottedPart`, also when the board hands the cell a part directly.
        slotted = true;
        part->DockToSlot(transform(), false);
        partInRange = nullptr;
    } else {
        isUsed = false;
        slotted = false;
    }
    canSlot = false;
}

void Kiv_GridSlot::Inspect(Inspector& in) {
    in.Field("isUsed", isUsed);
    in.Field("partInRange", partInRange);
    in.Field("slottedPart", slottedPart);
}
