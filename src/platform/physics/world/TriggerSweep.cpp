#include "platform/physics/world/TriggerSweep.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/world/WorldTables.hpp"

namespace {
// What the sweep keeps of a collider besides its bounds: whether it is a trigger and an aligned
// box, and its body's slot plus one (0: none).
enum SweepTag : std::uint32_t { kSweepTrigger = 1, kSweepAlignedBox = 2 };
constexpr int kSweepBodyShift = 2;
std::uint32_t SweepTagOf(bool trigger, bool alignedBox, int body) {
    return (trigger ? kSweepTrigger : 0u) | (alignedBox ? kSweepAlignedBox : 0u) |
           (static_cast<std::uint32_t>(body + 1) << kSweepBodyShift);
}
// A trigger on one side and a body on one, never one body with itself.
bool SweepPairReports(std::uint32_t a, std::uint32_t b) {
    if (!((a | b) & kSweepTrigger)) return false;
    const std::uint32_t ba = a >> kSweepBodyShift, bb = b >> kSweepBodyShift;
    return (ba | bb) != 0 && ba != bb;
}
}  // namespace

// Inlined: it runs for every pair the sweep meets.
[[gnu::always_inline]] inline bool TriggerSweep::Touching(const Vector3& ca, const Vector3& ea, std::uint32_t ta,
                                                          int sa, const Vector3& cb, const Vector3& eb,
                                                          std::uint32_t tb, int sb) const {
    if (!SweepPairReports(ta, tb)) return false;
    if (ta & tb & kSweepAlignedBox) return ColliderShape::AlignedBoxesOverlap(ca, ea, cb, eb);
    return std::fabs(ca.y - cb.y) <= ea.y + eb.y && std::fabs(ca.x - cb.x) <= ea.x + eb.x &&
           std::fabs(ca.z - cb.z) <= ea.z + eb.z &&
           ColliderShape::Overlap(tables_.colliders[static_cast<std::size_t>(sa)].shape,
                                  tables_.colliders[static_cast<std::size_t>(sb)].shape);
}

void TriggerSweep::Collect(std::vector<TouchTracker::Pair>& out) {
    if (attachedTriggers_ == 0) {
        // No sweep: the places that joined meanwhile are found by a full look next time.
        joined_.clear();
        looksEverywhere_ = true;
        return;
    }
    const std::vector<HotCollider>& hot = tables_.hot;
    const std::vector<BodyProxy>& bodies = tables_.bodies;
    // The sweep's boxes: one per collider (even places) except the colliders of a kinematic
    // body's group, which share one box around them all (odd places): a unit and its sensors
    // are one box to sweep, not several boxes on the same spot that all meet each neighbour.
    // A group's box holds where its colliders begin in `groupMembers_` as its serial.
    const std::size_t places = 2 * std::max(hot.size(), bodies.size());
    // Each collider is in one group at most.
    if (groupMembers_.size() < hot.size()) groupMembers_.resize(hot.size());
    std::size_t rowEnd = 0;
    auto fill = [this, &hot, &bodies, &rowEnd](int place, BoundsSweep::Box& box) {
        const auto index = static_cast<std::size_t>(place >> 1);
        Vector3 center, extents;
        if (place & 1) {
            if (index >= bodies.size()) return false;
            const BodyProxy& b = bodies[index];
            if (b.dynamic || b.members.empty()) return false;
            box.serial = static_cast<std::uint32_t>(rowEnd);
            const HotCollider& first = hot[static_cast<std::size_t>(b.members.front())];
            Vector3 lo = first.center - first.extents, hi = first.center + first.extents;
            bool trigger = false;
            for (int m : b.members) {
                const HotCollider& h = hot[static_cast<std::size_t>(m)];
                lo = Vector3::Min(lo, h.center - h.extents);
                hi = Vector3::Max(hi, h.center + h.extents);
                trigger = trigger || h.trigger;
                // Field by field: a whole record put together first would go through the stack.
                Member& row = groupMembers_[rowEnd++];
                row.center = h.center;
                row.extents = h.extents;
                row.serial = h.serial;
                row.slot = m;
                row.tag = SweepTagOf(h.trigger, h.alignedBox, h.body);
                row.last = false;
            }
            groupMembers_[rowEnd - 1].last = true;
            center = (lo + hi) * 0.5f;
            extents = (hi - lo) * 0.5f;
            box.tag = SweepTagOf(trigger, false, static_cast<int>(index));
        } else {
            if (index >= hot.size()) return false;
            const HotCollider& h = hot[index];
            if (!h.attached || h.grouped) return false;
            center = h.center;
            extents = h.extents;
            box.serial = h.serial;
            box.tag = SweepTagOf(h.trigger, h.alignedBox, h.body);
        }
        box.center[0] = center.x, box.center[1] = center.y, box.center[2] = center.z;
        box.extents[0] = extents.x, box.extents[1] = extents.y, box.extents[2] = extents.z;
        box.slot = place;
        return true;
    };
    if (looksEverywhere_) sweep_.Refresh(places, fill);
    else sweep_.Refresh(places, joined_, fill);
    looksEverywhere_ = false;
    joined_.clear();
    auto single = [](const BoundsSweep::Box& box) {
        return Member{Vector3(box.center[0], box.center[1], box.center[2]),
                      Vector3(box.extents[0], box.extents[1], box.extents[2]),
                      box.serial,
                      box.slot >> 1,
                      box.tag,
                      true};
    };
    sweep_.ForEachOverlap([&](const BoundsSweep::Box& a, const BoundsSweep::Box& b) {
        if (!SweepPairReports(a.tag, b.tag)) return;
        if (!((a.slot | b.slot) & 1)) {
            const Vector3 ca(a.center[0], a.center[1], a.center[2]), ea(a.extents[0], a.extents[1], a.extents[2]);
            const Vector3 cb(b.center[0], b.center[1], b.center[2]), eb(b.extents[0], b.extents[1], b.extents[2]);
            if (Touching(ca, ea, a.tag, a.slot >> 1, cb, eb, b.tag, b.slot >> 1))
                out.push_back(TouchTracker::MakePair(a.slot >> 1, a.serial, b.slot >> 1, b.serial));
            return;
        }
        const Member ownA = single(a), ownB = single(b);
        const Member* first = (a.slot & 1) ? &groupMembers_[a.serial] : &ownA;
        const Member* second = (b.slot & 1) ? &groupMembers_[b.serial] : &ownB;
        for (const Member* i = first;; ++i) {
            for (const Member* j = second;; ++j) {
                if (Touching(i->center, i->extents, i->tag, i->slot, j->center, j->extents, j->tag, j->slot))
                    out.push_back(TouchTracker::MakePair(i->slot, i->serial, j->slot, j->serial));
                if (j->last) break;
            }
            if (i->last) break;
        }
    });
}
