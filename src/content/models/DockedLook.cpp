#include "content/models/DockedLook.hpp"

#include <algorithm>

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/models/PartModels.hpp"
#include "content/scenes/SceneLayout.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"

float DockedLook::FactorAt(float cameraHeight) { return std::max(1.0f, cameraHeight / kOwnSizeHeight); }

void DockedLook::Start() {
    // Taken before any growing: a part starts on a board cell, and grows only in LateUpdate.
    models_.clear();
    if (const Kiv_Part* part = GetComponent<Kiv_Part>())
        for (const Ref<GameObject>& model : part->mergeLevelMeshes)
            if (model && model->transform()->parent() == transform())
                models_.push_back({model, model->transform()->localPosition(), model->transform()->localScale()});
}

DockedLook::Growth DockedLook::Wanted() const {
    const Kiv_Part* part = GetComponent<Kiv_Part>();
    const Kiv_Slot* socket = part ? part->attachedCircuitSlot.get() : nullptr;
    const Camera* camera = Camera::main();
    // Only while it rests in the socket: lifted out, it is the size of the cells it goes to.
    if (!camera || !socket || transform()->parent() != socket->transform() ||
        (part->movement && part->movement->isDragged))
        return {};
    const float factor = FactorAt(camera->transform()->position().y);
    if (factor == 1) return {};
    const float x = camera->WorldToScreenPixel(transform()->position()).x;
    const float towardsMiddle = x > static_cast<float>(camera->pixelWidth()) / 2 ? -1.0f : 1.0f;
    // Inwards by the whole of its growth in width, not half: grown about its outer edge alone, a
    // tall model at the screen's edge would still lean out of sight with its added height.
    const float width = PartModels::FootprintShare(part->type, part->partLevel) * SceneLayout::kCellSize;
    return {factor, towardsMiddle * (factor - 1) * width};
}

void DockedLook::LateUpdate() {
    const Growth wanted = Wanted();
    if (wanted == applied_) return;
    applied_ = wanted;
    const Vector3 feet{0, PartModels::kFeet, 0};
    for (const Model& m : models_) {
        if (!m.object) continue;
        Transform* t = m.object->transform();
        t->SetLocalScale(m.scale * wanted.factor);
        t->SetLocalPosition(feet + (m.position - feet) * wanted.factor + Vector3{wanted.shift, 0, 0});
    }
}

void DockedLook::Inspect(Inspector& in) {
    in.Field("factor", applied_.factor);
    in.Field("shift", applied_.shift);
}
