/*
 * Builds a rope as a vertical chain of segment copies, each jointed to the one above. The reset
 * and spawn flags act as one-shot requests that Update carries out and clears. Spawn checks its
 * inputs, works out the segment count from length and spacing, then makes the segments from the
 * top down. Either end can be frozen in place.
 */
#include "kit/physics/SpawnRope.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/joints/CharacterJoint.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"

// Stores the settings without building anything. The length is clamped here, while the spacing is
// checked in Spawn.
void SpawnRope::Configure(GameObject* prefab, GameObject* parent, int ropeLength, float distance) {
    partPrefab = prefab;
    parentObject = parent;
    length = std::clamp(ropeLength, kMinLength, kMaxLength);
    partDistance = distance;
}

void SpawnRope::Update() {
    // Reset is handled before spawn, so when both are set the old ropes are found before a new one
    // exists. The search goes by tag and takes in ropes this component did not make.
    if (reset) {
        for (GameObject* rope : SceneManager::GetActiveScene().FindGameObjectsWithTag("Rope")) Object::Destroy(rope);
        reset = false;
    }
    if (spawn) {
        Spawn();
        spawn = false;
    }
}

void SpawnRope::Spawn() {
    if (!partPrefab || !parentObject) {
        Debug::LogError("SpawnRope on " + gameObject()->name + " needs a segment template and a parent");
        return;
    }
    // Clamped again because the length can also be set through the inspector, past Configure.
    const float ratio = static_cast<float>(std::clamp(length, kMinLength, kMaxLength)) / partDistance;
    // Written as a negated comparison so that a NaN spacing fails too; the finite test catches a
    // spacing so small that the division overflows.
    if (!(partDistance > 0) || !std::isfinite(ratio)) {
        Debug::LogError("SpawnRope on " + gameObject()->name + " needs a segment spacing above 0");
        return;
    }
    // The limit is applied before the cast, since converting a float too large for int is
    // undefined. The fraction is dropped: a ratio of 4.7 gives 4 segments, and one below 1 gives
    // none.
    int count = static_cast<int>(std::min(ratio, static_cast<float>(kMaxSegments)));
    if (ratio > static_cast<float>(kMaxSegments))
        Debug::LogError("SpawnRope on " + gameObject()->name + " builds at most " + std::to_string(kMaxSegments) +
                        " segments");

    Transform* parent = parentObject->transform();
    const Vector3 origin = transform()->position();
    Rigidbody* previous = nullptr;
    GameObject* last = nullptr;
    for (int i = 0; i < count; ++i) {
        // The first segment sits one spacing below this object: from y 10 with spacing 0.5 they
        // land at 9.5, 9 and so on.
        const Vector3 place(origin.x, origin.y - partDistance * static_cast<float>(i + 1), origin.z);
        GameObject* segment = Object::Instantiate(partPrefab.get(), place, Quaternion::identity(), parent);
        segment->transform()->SetPosition(place);
        segment->transform()->SetEulerAngles(Vector3(180, 0, 0));
        // The count already includes the new segment, so under a parent that had 3 children the
        // first is named 4.
        segment->name = std::to_string(parent->childCount());
        CharacterJoint* joint = segment->GetComponent<CharacterJoint>();
        Rigidbody* body = segment->GetComponent<Rigidbody>();
        if (i == 0) {
            // The top segment has nothing above it to join, so it loses its joint and falls freely
            // unless snapFirt freezes it.
            if (joint) Object::DestroyImmediate(joint);
            if (snapFirt && body) body->constraints = RigidbodyConstraints::FreezeAll;
        } else if (joint) {
            // The segment made just before: it carries the previous number whenever the names
            // under the parent are unique.
            joint->connectedBody = previous;
        }
        // Kept for the next pass, whose joint connects to this body.
        previous = body;
        last = segment;
    }
    // last is null when no segment was made. Its name came from this same count, so the test holds
    // as long as the number of children has not changed since.
    if (snapLast && last && last->name == std::to_string(parent->childCount()))
        if (Rigidbody* body = last->GetComponent<Rigidbody>()) body->constraints = RigidbodyConstraints::FreezeAll;
}

void SpawnRope::Inspect(Inspector& in) {
    in.Field("partPrefab", partPrefab);
    in.Field("parentObject", parentObject);
    in.Field("length", length);
    in.Field("partDistance", partDistance);
    // Exposing the two flags lets a rope be cleared or built from the inspector; the next Update
    // acts on them.
    in.Field("reset", reset);
    in.Field("spawn", spawn);
    in.Field("snapFirt", snapFirt);
    in.Field("snapLast", snapLast);
}
