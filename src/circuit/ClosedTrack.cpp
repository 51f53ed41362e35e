/*
 * Measures a closed loop of waypoints and turns a travelled distance into a point on it. Length
 * and position both go through ForEachSegment, so they agree on which waypoints count and in what
 * order. Wrap brings a distance back within one lap before it is looked up.
 */
#include "circuit/ClosedTrack.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Quaternion.hpp"

namespace {
// Walks the segments in order, P0 → P1, …, Pn−1 → P0, calling `visit(a, b)` for each until it
// returns true. Returns false when every segment was visited.
template <class Visit>
bool ForEachSegment(const std::vector<Ref<GameObject>>& waypoints, Visit visit) {
    bool haveFirst = false;
    Vector3 first;
    Vector3 previous;
    for (const Ref<GameObject>& waypoint : waypoints) {
        const GameObject* object = waypoint.get();
        if (!object) continue;
        const Vector3 p = object->transform()->position();
        if (!haveFirst) {
            first = previous = p;
            haveFirst = true;
            continue;
        }
        if (visit(previous, p)) return true;
        previous = p;
    }
    // The closing segment comes last. A lone waypoint yields one segment of zero length, and an
    // empty list visits nothing.
    return haveFirst && visit(previous, first);
}
}  // namespace

float ClosedTrack::TotalDistance(const std::vector<Ref<GameObject>>& waypoints) {
    float total = 0;
    ForEachSegment(waypoints, [&](Vector3 a, Vector3 b) {
        total += Vector3::Distance(a, b);
        return false;
    });
    return total;
}

// Uses up `distance` segment by segment. With sides 3, 4 and 5, a distance of 5 leaves 2 after the
// first side, so t is 0.5 on the second. A negative distance clamps to P0.
Vector3 ClosedTrack::PositionAtDistance(const std::vector<Ref<GameObject>>& waypoints, float distance) {
    Vector3 found;
    const bool onTrack = ForEachSegment(waypoints, [&](Vector3 a, Vector3 b) {
        const float length = Vector3::Distance(a, b);
        if (distance <= length) {
            const float t = length > 0 ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
            found = a + (b - a) * t;
            return true;
        }
        distance -= length;
        return false;
    });
    return onTrack ? found : Start(waypoints);
}

Vector3 ClosedTrack::Start(const std::vector<Ref<GameObject>>& waypoints) {
    for (const Ref<GameObject>& waypoint : waypoints)
        if (const GameObject* object = waypoint.get()) return object->transform()->position();
    return Vector3::zero();
}

float ClosedTrack::Wrap(float distance, float length) {
    // Written as a negation so that a NaN length gives 0 too.
    if (!(length > 0)) return 0;
    // For a distance of less than two laps this is exactly one subtraction of the length.
    if (distance > length) distance = std::fmod(distance, length);
    // A distance of 25 on a length of 10 gives 5; exactly 10 stays 10, which is P0 again by the
    // closing segment.
    return distance;
}

bool ClosedTrack::IsUsable(const std::vector<Ref<GameObject>>& waypoints) {
    int count = 0;
    for (const Ref<GameObject>& waypoint : waypoints) count += waypoint ? 1 : 0;
    // Waypoints that all share one position fail here despite their count.
    return count >= 2 && TotalDistance(waypoints) > 0;
}

void ClosedTrack::PlaceRider(Transform* rider, const Vector3& target) {
    // Taken before the rider moves, since afterwards the difference would be zero. The limit is on
    // the squared length, so steps under about 0.00001 units keep the old rotation.
    const Vector3 heading = target - rider->position();
    if (heading.sqrMagnitude() >= 1e-10f)
        rider->SetPositionAndRotation(target, Quaternion::LookRotation(heading, Vector3::up()));
    else rider->SetPosition(target);
}
