#pragma once
#include <vector>

#include "board/Kiv_GridSlotItem.hpp"
#include "board/Kiv_Part.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class Transform;

// The board: makes new parts on the first free cell and keeps one record per part lying on it.
// Parts in circuit sockets are not on the board's records.
class Kiv_GridController : public MonoBehaviour {
public:
    static inline Ref<Kiv_GridController> Instance;

    Ref<GameObject> batteryObject;  // template of Soldier parts
    Ref<GameObject> lampObject;
    Ref<GameObject> transformerObject;
    std::vector<Ref<Transform>> gridSlots;  // the cells; a cell's index is its place here
    std::vector<Kiv_GridSlotItem> addedParts;

private:
    int maxSlots = 3;
    int usedSlots = 0;

public:
    std::vector<bool> slotOccupied;

    Kiv_GridController() = default;
    Kiv_GridController(const Kiv_GridController&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(Inspector& in) override;

    // The new part's object, or none when every cell is taken. `overrideColliderTimer` has no
    // effect; it is kept for the callers that pass it.
    GameObject* AddPart(Kiv_PartType type, int customLevel, bool overrideColliderTimer);
    void DockPart(Kiv_Part* part, Transform* newSlot);
    void RemoveSlot(Kiv_Part* part);
    void OnMergeParts(Kiv_Part* selectedPart, Kiv_Part* DroppedOnToPart);

    int MaxSlots() const { return maxSlots; }
    int UsedSlots() const { return usedSlots; }
    // The record of `part`, or none; for readers such as the circuit save file and tests.
    const Kiv_GridSlotItem* RecordOf(const Kiv_Part* part) const;

private:
    Kiv_GridSlotItem* FindItem(const Kiv_Part* part);
    int FindGridSlot(const Transform* slot) const;
    void ResetOccupancy();
    Kiv_GridSlot* CellAt(int index) const;
};
