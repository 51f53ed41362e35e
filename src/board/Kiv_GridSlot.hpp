#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Kiv_Part;

// One cell of the board. A part released inside a free cell's trigger volume is docked onto it;
// a taken cell ignores parts dropped on it and frees itself when its part leaves the volume.
class Kiv_GridSlot : public MonoBehaviour {
public:
    bool isUsed = false;
    Ref<Kiv_Part> partInRange;
    Ref<Kiv_Part> slottedPart;

private:
    bool canSlot = false;
    bool slotted = false;

public:
    Kiv_GridSlot() = default;
    Kiv_GridSlot(const Kiv_GridSlot&) = default;

    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void Inspect(Inspector& in) override;

    void ReplaceAttachedItem(Kiv_Part* newPart);
    // The part was let go over this cell, as its position at the release shows: the cell takes
    // it in this frame's update, as if its trigger had heard it come in. That record can be a
    // physics step old at a quick flick, and the drop would otherwise be lost.
    void TakeReleased(Kiv_Part* part);
    // The part was taken by another holder before this cell heard it leave: the cell lets it go
    // now, as it would at the exit.
    void LetGo(Kiv_Part* part);
    bool taken() const { return slotted; }

private:
    void UpdateSlot();
};
