#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/pointer/PressRelay.hpp"

class Collider;
class Kiv_GridSlot;
class Kiv_Part;
class Kiv_Slot;

// Makes the whole tile of a board cell or a socket the touch target of the part resting on it:
// a thumb aims at the tile, while the part's box is smaller than the cell. The part's own box is
// left as it is, since it decides merges, drops and fights (a fired soldier is a copy of it).
class Kiv_PartTouchArea : public PressRelay {
public:
    Ref<Kiv_GridSlot> cell;  // the cell whose part a press here picks up, or
    Ref<Kiv_Slot> socket;    // the socket whose part it picks up
    // The tile's own boxes, when it has them for this alone: on only while a part rests here, so
    // that a tap on an empty cell still reaches the floor under it and boosts.
    std::vector<Ref<Collider>> area;

    Kiv_PartTouchArea() = default;
    Kiv_PartTouchArea(const Kiv_PartTouchArea&) = default;

    void LateUpdate() override;
    GameObject* PressTarget() const override;
    void Inspect(Inspector& in) override;

private:
    Kiv_Part* RestingPart() const;
};
