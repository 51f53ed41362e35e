/*
 * Finds the held part afresh each frame: the highlights of the frame before are cleared, the parts
 * on the grid and in the sockets are gathered, and those the dragged one can merge with are lit.
 * Because nothing about the drag is stored, a drop or a merge needs no handling of its own.
 */
#include "content/feedback/MergeHints.hpp"

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshRenderer.hpp"

void MergeHints::Start() {
    for (Kiv_Slot* socket : scene()->FindObjectsOfType<Kiv_Slot>(true)) sockets_.emplace_back(socket);
}

bool MergeHints::Dragged(const Kiv_Part* part) { return part && part->movement && part->movement->isDragged; }

void MergeHints::Candidates(std::vector<Kiv_Part*>& out) const {
    if (const Kiv_GridController* grid = Kiv_GridController::Instance.get())
        for (const auto& item : grid->addedParts)
            if (Kiv_Part* part = item.part.get()) out.push_back(part);
    for (const Ref<Kiv_Slot>& socket : sockets_)
        if (socket && socket->slotted && socket->slottedPart) out.push_back(socket->slottedPart.get());
}

void MergeHints::Light(Kiv_Part* part) {
    for (MeshRenderer* renderer : part->GetComponentsInChildren<MeshRenderer>()) {
        renderer->highlight = true;
        lit_.emplace_back(renderer);
    }
}

void MergeHints::Clear() {
    for (const Ref<MeshRenderer>& renderer : lit_)
        if (renderer) renderer->highlight = false;
    lit_.clear();
}

void MergeHints::LateUpdate() {
    // Comes before the early return below, or the glow would stay on after the part is let go.
    Clear();
    std::vector<Kiv_Part*> parts;
    Candidates(parts);
    const Kiv_Part* held = nullptr;
    for (const Kiv_Part* part : parts)
        if (Dragged(part)) held = part;
    if (!held) return;
    // A part already marked for destruction may still be listed, so it is passed over.
    for (Kiv_Part* part : parts)
        if (held->CanMergeWith(*part) && !part->gameObject()->destroyRequested()) Light(part);
}
