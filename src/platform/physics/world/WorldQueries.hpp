#pragma once
#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/physics/RaycastHit.hpp"

class btCollisionObject;
class BulletScene;
class Collider;
struct ColliderProxy;
struct WorldTables;

// Ray casts, sphere casts and overlaps against the colliders as the last sync placed them: both
// broadphase trees (solids and sensors) name the candidates, each collider's exact shape decides.
class WorldQueries {
public:
    WorldQueries(const WorldTables& tables, BulletScene& bullet) : tables_(tables), bullet_(bullet) {}

    // `direction` has unit length (zero: no hit). With `all` every hit is listed; else the nearest goes to `hit`.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                 std::vector<RaycastHit>* all) const;
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                    RaycastHit& hit) const;
    void OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out) const;

private:
    // Each collider in a collision object: a compound's members, else the object's own.
    template <class Fn>
    void ForEachCollider(const btCollisionObject* object, Fn&& fn) const;
    static bool LayerAllowed(const ColliderProxy& p, int layerMask);

    const WorldTables& tables_;
    BulletScene& bullet_;
};
