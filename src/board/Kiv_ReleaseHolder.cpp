/*
 * Settles where a released part goes from the collider bounds at that moment. Choose scans the
 * scene's cells, sockets and bins, and falls back on HolderOf when none fits. HandTo passes the
 * part to the TakeReleased of whichever holder type it is given, while LeaveFor clears the record
 * of the parent being left. No state is kept between calls.
 */
#include "board/Kiv_ReleaseHolder.hpp"

#include <limits>

#include "board/Kiv_Bin.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Collider.hpp"

namespace {
// Seen from above, as the player sees the board: a part is carried high over the holders, so
// the height is not what decides.
bool OverlapFromAbove(const Bounds& a, const Bounds& b) {
    return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().z <= b.max().z && b.min().z <= a.max().z;
}

// Squared on purpose, as only the order matters: offsets of 3 and 4 give 25, not 5.
float DistanceFromAbove(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

Component* Kiv_ReleaseHolder::HolderOf(const Kiv_Part& part) {
    Transform* parent = part.transform()->parent();
    if (!parent) return nullptr;
    // The cell is looked for first, so a parent carrying both components counts as a cell.
    if (auto* cell = parent->GetComponent<Kiv_GridSlot>()) return cell;
    return parent->GetComponent<Kiv_Slot>();
}

void Kiv_ReleaseHolder::HandTo(Component* holder, Kiv_Part& part) {
    if (!holder) return;
    if (auto* cell = dynamic_cast<Kiv_GridSlot*>(holder)) cell->TakeReleased(&part);
    else if (auto* socket = dynamic_cast<Kiv_Slot*>(holder)) socket->TakeReleased(&part);
    else if (auto* bin = dynamic_cast<Kiv_Bin*>(holder)) bin->TakeReleased(&part);
}

void Kiv_ReleaseHolder::LeaveFor(Kiv_Part& part, const Transform* next) {
    Transform* parent = part.transform()->parent();
    // A part already under `next` stays on record there; letting go would make its own holder
    // forget it.
    if (!parent || parent == next) return;
    if (auto* cell = parent->GetComponent<Kiv_GridSlot>()) cell->LetGo(&part);
    else if (auto* socket = parent->GetComponent<Kiv_Slot>()) socket->RemoveAttachedItem(&part);
}

Component* Kiv_ReleaseHolder::Choose(const Kiv_Part& part) {
    const Collider* own = part.GetComponent<Collider>();
    if (!own) return HolderOf(part);
    const Bounds at = own->bounds();
    Component* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](Component* holder, bool free) {
        if (!free || !holder->enabled() || !holder->gameObject()->activeInHierarchy()) return;
        for (Collider* volume : holder->GetComponents<Collider>()) {
            // Only enabled triggers count, and a holder with several competes through its nearest
            // one.
            if (!volume->isTrigger || !volume->enabled() || !OverlapFromAbove(at, volume->bounds())) continue;
            const float distance = DistanceFromAbove(at.center, volume->bounds().center);
            // Strictly nearer, so on a tie the earlier candidate stays: cells before sockets
            // before bins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = holder;
            }
        }
    };
    Scene& scene = *part.scene();
    // A cell or socket occupied by this very part still counts as free, so it can be put back.
    for (Kiv_GridSlot* cell : scene.FindObjectsOfType<Kiv_GridSlot>())
        consider(cell, !cell->taken() || cell->slottedPart.get() == &part);
    for (Kiv_Slot* socket : scene.FindObjectsOfType<Kiv_Slot>())
        consider(socket, socket->isUnlocked && (!socket->slotted || socket->slottedPart.get() == &part));
    for (Kiv_Bin* bin : scene.FindObjectsOfType<Kiv_Bin>()) consider(bin, true);
    return best ? best : HolderOf(part);
}
