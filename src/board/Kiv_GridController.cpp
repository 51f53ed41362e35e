/*
 * Tracks which part lies on which cell, with addedParts as the source and slotOccupied as a view
 * rebuilt from it. Parts enter through AddPart, or through DockPart when a cell takes one in;
 * RemoveSlot drops the record when a part goes into a socket or is destroyed, and OnMergeParts
 * moves the surviving part's record to the other's cell. These methods keep usedSlots in step with
 * the number of records.
 */
#include "board/Kiv_GridController.hpp"

#include <algorithm>
#include <string>

#include "board/Kiv_GridSlot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Debug.hpp"

void Kiv_GridController::Awake() {
    Instance = this;
    maxSlots = static_cast<int>(gridSlots.size());
}

void Kiv_GridController::Start() {
    // Records made before this (none in a normal start) are kept rather than wiped.
    usedSlots = static_cast<int>(addedParts.size());
    ResetOccupancy();
}

void Kiv_GridController::Update() {
    if (Input::GetKeyDown(KeyCode::Z)) AddPart(Kiv_PartType::Soldier, 1, false);
    if (Input::GetKeyDown(KeyCode::X)) AddPart(Kiv_PartType::Lamp, 1, false);
}

GameObject* Kiv_GridController::AddPart(Kiv_PartType type, int customLevel, bool /*overrideColliderTimer*/) {
    if (usedSlots >= maxSlots) return nullptr;
    // Before Start has run the flags are still empty; they are built here so that an early call
    // can find a cell.
    if (static_cast<int>(slotOccupied.size()) != maxSlots) ResetOccupancy();
    const auto free = std::find(slotOccupied.begin(), slotOccupied.end(), false);
    if (free == slotOccupied.end()) return nullptr;
    const int index = static_cast<int>(free - slotOccupied.begin());

    GameObject* original = nullptr;
    switch (type) {
        case Kiv_PartType::Transformer: original = transformerObject.get(); break;
        case Kiv_PartType::Lamp: original = lampObject.get(); break;
        case Kiv_PartType::Soldier: original = batteryObject.get(); break;
    }
    Transform* cell = gridSlots[index].get();
    if (!original || !cell) {
        Debug::LogError("Kiv_GridController: no template or cell for a part of kind " +
                        std::to_string(static_cast<int>(type)) + " on cell " + std::to_string(index));
        return nullptr;
    }
    GameObject* copy = Object::Instantiate(original, cell);
    Kiv_Part* part = copy->GetComponent<Kiv_Part>();
    if (!part) {
        Debug::LogError("Kiv_GridController: the template " + original->name + " has no Kiv_Part");
        Object::Destroy(copy);
        return nullptr;
    }
    if (customLevel > 1) part->SetCustomUpgradeLevel(customLevel);
    // The cell is recorded at once, without waiting for its trigger to report the part, so a
    // second call in the same frame picks another cell.
    part->attachedGridSlot = CellAt(index);
    addedParts.push_back({part, index});
    usedSlots += 1;
    ResetOccupancy();
    return copy;
}

void Kiv_GridController::DockPart(Kiv_Part* part, Transform* newSlot) {
    if (!part) return;
    const int index = FindGridSlot(newSlot);
    part->attachedGridSlot = CellAt(index);
    // A part moved between cells keeps its one record; a part coming from a socket has none, as
    // docking there removed it, and gets a new one.
    if (Kiv_GridSlotItem* item = FindItem(part)) {
        item->gridIndex = index;
    } else {
        addedParts.push_back({part, index});
        usedSlots += 1;
    }
    ResetOccupancy();
}

// A part without a record is ignored, so usedSlots drops once per record: after a merge the
// destroyed part's OnDestroy calls this again to no effect.
void Kiv_GridController::RemoveSlot(Kiv_Part* part) {
    const auto it = std::find_if(addedParts.begin(), addedParts.end(),
                                 [&](const Kiv_GridSlotItem& item) { return item.part.get() == part; });
    if (it == addedParts.end()) return;
    addedParts.erase(it);
    usedSlots -= 1;
    ResetOccupancy();
}

void Kiv_GridController::OnMergeParts(Kiv_Part* selectedPart, Kiv_Part* DroppedOnToPart) {
    if (!selectedPart || !DroppedOnToPart || selectedPart == DroppedOnToPart) return;
    if (!FindItem(selectedPart)) {
        // It came out of a circuit socket.
        addedParts.push_back({selectedPart, 0});
        usedSlots += 1;
    }
    // Both pointers reach into addedParts, so they are taken after the push above, which may move
    // the vector's storage, and are not used once RemoveSlot has erased.
    Kiv_GridSlotItem* selected = FindItem(selectedPart);
    const Kiv_GridSlotItem* dropped = FindItem(DroppedOnToPart);
    Kiv_GridSlot* cell = DroppedOnToPart->attachedGridSlot.get();
    if (dropped) selected->gridIndex = dropped->gridIndex;
    else if (cell) selected->gridIndex = FindGridSlot(cell->transform());

    if (cell) {
        // With slottedPart already replaced, the old part's destruction does not make the cell
        // free itself.
        cell->slottedPart = selectedPart;
        selectedPart->attachedGridSlot = cell;
        selectedPart->transform()->SetParent(cell->transform());
    } else {
        selectedPart->attachedGridSlot = CellAt(selected->gridIndex);
        if (Transform* t = gridSlots[selected->gridIndex].get()) selectedPart->transform()->SetParent(t);
    }

    // If the dragged part came from cell 2 and the other lay on cell 0, one record on cell 0
    // remains and cell 2 is free again.
    RemoveSlot(DroppedOnToPart);
    Object::Destroy(DroppedOnToPart->gameObject());
}

// The pointer is good only until addedParts next gains or loses a record.
const Kiv_GridSlotItem* Kiv_GridController::RecordOf(const Kiv_Part* part) const {
    for (const auto& item : addedParts)
        if (item.part.get() == part) return &item;
    return nullptr;
}

Kiv_GridSlotItem* Kiv_GridController::FindItem(const Kiv_Part* part) {
    return const_cast<Kiv_GridSlotItem*>(RecordOf(part));
}

// Returns 0 for the first cell and also for a transform that is null or not among the cells.
int Kiv_GridController::FindGridSlot(const Transform* slot) const {
    for (std::size_t i = 0; i < gridSlots.size(); ++i)
        if (slot && gridSlots[i].get() == slot) return static_cast<int>(i);
    return 0;
}

// Rebuilds every flag from the records, so it must follow each change to them; records on cells 0
// and 2 leave cell 1 as the first free one.
void Kiv_GridController::ResetOccupancy() {
    slotOccupied.assign(static_cast<std::size_t>(std::max(0, maxSlots)), false);
    for (const auto& item : addedParts)
        if (item.gridIndex >= 0 && item.gridIndex < maxSlots) slotOccupied[item.gridIndex] = true;
}

Kiv_GridSlot* Kiv_GridController::CellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(gridSlots.size()) || !gridSlots[index]) return nullptr;
    return gridSlots[index]->gameObject()->GetComponent<Kiv_GridSlot>();
}

void Kiv_GridController::Inspect(Inspector& in) {
    in.Field("batteryObject", batteryObject);
    in.Field("lampObject", lampObject);
    in.Field("transformerObject", transformerObject);
    in.Field("gridSlots", gridSlots);
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& item : addedParts)
        records.push_back({{"part", Inspector::ToJson(item.part)}, {"gridIndex", item.gridIndex}});
    in.Field("addedParts", records);
    in.Field("slotOccupied", slotOccupied);
}
