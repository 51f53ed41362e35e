#pragma once
#include <memory>

#include "platform/math/Vector3.hpp"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btNullPairCache;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;
class PairCache;

// Bullet's side of the physics world: the dynamics world with its broadphase, which pairs solids
// with dynamic bodies only, and a second tree for the objects without a solid (triggers, a group
// of triggers), which meet nothing in Bullet: that tree serves the queries, and moving them
// costs no search for partners.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher* dispatcher() const { return dispatcher_.get(); }
    btBroadphaseInterface& broadphase() { return *broadphase_; }
    btBroadphaseInterface& sensorPhase();

    static bool IsSensor(const btCollisionObject* object);
    // Into the world, or a sensor into its own tree; `group` and `mask` as Bullet's filter fields.
    void AddObject(btCollisionObject* object, int group, int mask);
    void RemoveObject(btCollisionObject* object);
    // Hands the broadphase an object's new box.
    void SetBounds(btCollisionObject* object, const Vector3& lo, const Vector3& hi);
    // Bullet's pairs all have a dynamic body: without one, a move needs no search for partners.
    // A new body finds what it overlaps as it joins, and every move after that searches again.
    void PairOnlyWithDynamicBodies(bool noDynamicBody);

private:
    std::unique_ptr<btOverlapFilterCallback> filter_;  // first: the pair cache may call it until the end
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btNullPairCache> sensorPairs_;
    std::unique_ptr<btDbvtBroadphase> sensorPhase_;
};
