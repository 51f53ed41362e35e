/*
 * Each query gives both Bullet broadphases the same callback, which unpacks a candidate object
 * into collider slots, drops those whose layer the mask leaves out and runs the exact shape test
 * on the rest. Candidates come by their bounds, not by distance, so the casts compare distances
 * themselves to find the nearest hit. Nothing here moves a collider or refreshes a placement.
 */
#include "platform/physics/world/WorldQueries.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/world/AabbVisitor.hpp"
#include "platform/physics/world/BulletConvert.hpp"
#include "platform/physics/world/BulletScene.hpp"
#include "platform/physics/world/ObjectFlags.hpp"
#include "platform/physics/world/RayVisitor.hpp"
#include "platform/physics/world/WorldTables.hpp"

using namespace bullet;

namespace {
// Caps a cast's length: with an infinite distance, origin + direction * length would give the
// broadphase infinite or NaN end points.
constexpr float kUnboundedLength = 1e6f;
}  // namespace

template <class Fn>
void WorldQueries::ForEachCollider(const btCollisionObject* object, Fn&& fn) const {
    // The flag decides what the user index means, a body's slot for a compound and a collider's
    // slot otherwise, so it is tested before the index is used.
    if (object->getUserIndex2() & kCompound) {
        for (int slot : tables_.bodies[object->getUserIndex()].members) fn(slot);
    } else {
        fn(object->getUserIndex());
    }
}

bool WorldQueries::LayerAllowed(const ColliderProxy& p, int layerMask) {
    const int layer = p.collider->gameObject()->layer;
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined. Mask 5 (binary 101) admits layers 0 and 2.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

bool WorldQueries::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                           std::vector<RaycastHit>* all) const {
    // The negated comparison also turns away a NaN distance, which `maxDistance < 0` would let
    // through.
    if (direction.sqrMagnitude() < 0.25f || !(maxDistance >= 0)) return false;
    const float length = std::min(maxDistance, kUnboundedLength);
    bool found = false;
    RaycastHit best;
    best.distance = Mathf::Infinity;
    auto visit = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](int slot) {
            const ColliderProxy& p = tables_.colliders[slot];
            if (!LayerAllowed(p, layerMask)) return;
            float distance = 0;
            Vector3 normal;
            if (!p.shape.Raycast(origin, direction, length, distance, normal)) return;
            RaycastHit h{origin + direction * distance, normal, distance, p.collider};
            found = true;
            if (all) all->push_back(h);
            else if (distance < best.distance) best = h;
        });
    };
    RayVisitor<decltype(visit)> visitor(visit, direction, length);
    bullet_.broadphase().rayTest(Bt(origin), Bt(origin + direction * length), visitor);
    bullet_.sensorPhase().rayTest(Bt(origin), Bt(origin + direction * length), visitor);
    if (found && hit) *hit = best;
    return found;
}

bool WorldQueries::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                              RaycastHit& hit) const {
    if (direction.sqrMagnitude() < 0.25f || !(maxDistance >= 0)) return false;
    radius = std::max(radius, 0.0f);
    const float length = std::min(maxDistance, kUnboundedLength);
    bool found = false;
    // Infinity lets the first hit win the comparison below. It is written even when nothing is
    // hit, so a caller must go by the return value.
    hit.distance = Mathf::Infinity;
    auto visit = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](int slot) {
            const ColliderProxy& p = tables_.colliders[slot];
            if (!LayerAllowed(p, layerMask)) return;
            float distance = 0;
            Vector3 point, normal;
            if (!p.shape.SphereCast(origin, radius, direction, length, distance, point, normal)) return;
            if (distance >= hit.distance) return;
            hit = RaycastHit{point, normal, distance, p.collider};
            found = true;
        });
    };
    RayVisitor<decltype(visit)> visitor(visit, direction, length);
    // The two corners widen the ray to the sphere's bounding box, so colliders the centre line
    // misses but the sphere may graze still become candidates.
    for (btBroadphaseInterface* phase : {&bullet_.broadphase(), &bullet_.sensorPhase()})
        phase->rayTest(Bt(origin), Bt(origin + direction * length), visitor, btVector3(-radius, -radius, -radius),
                       btVector3(radius, radius, radius));
    return found;
}

// Appends to `out` without clearing it, in the order the broadphases report.
void WorldQueries::OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out) const {
    auto visit = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](int slot) {
            const ColliderProxy& p = tables_.colliders[slot];
            if (LayerAllowed(p, layerMask) && p.shape.OverlapsSphere(center, radius)) out.push_back(p.collider);
        });
    };
    AabbVisitor<decltype(visit)> visitor(visit);
    for (btBroadphaseInterface* phase : {&bullet_.broadphase(), &bullet_.sensorPhase()})
        phase->aabbTest(Bt(center - Vector3(radius, radius, radius)), Bt(center + Vector3(radius, radius, radius)),
                        visitor);
}
