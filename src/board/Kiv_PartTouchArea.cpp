#include "board/Kiv_PartTouchArea.hpp"

#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Collider.hpp"

Kiv_Part* Kiv_PartTouchArea::RestingPart() const {
    Component* holder = cell ? static_cast<Component*>(cell.get()) : socket.get();
    if (!holder) return nullptr;
    Kiv_Part* part = cell ? cell->slottedPart.get() : socket->slottedPart.get();
    // A part still on its way in or out belongs to no tile yet: only one parented here rests.
    if (!part || part->transform()->parent() != holder->transform()) return nullptr;
    return part;
}

void Kiv_PartTouchArea::LateUpdate() {
    // Decided after the frame's drops and merges, for the presses of the next frame.
    if (area.empty()) return;
    const bool resting = RestingPart() != nullptr;
    for (const Ref<Collider>& box : area)
        if (box && box->enabled() != resting) box->SetEnabled(resting);
}

GameObject* Kiv_PartTouchArea::PressTarget() const {
    Kiv_Part* part = RestingPart();
    return part ? part->gameObject() : nullptr;
}

void Kiv_PartTouchArea::Inspect(Inspector& in) {
    in.Field("cell", cell);
    in.Field("socket", socket);
    in.Field("area", area);
}
