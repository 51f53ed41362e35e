/*
 * Routes an object by its flags: one with a solid goes into Bullet's dynamics world, one without
 * goes into a separate box tree that the world's step does not visit. Adding, moving and removing
 * each repeat that choice from the second user index, so the flags must be set before the add, and
 * whether they mean a solid must not change until the object is out again.
 */
#include "platform/physics/world/BulletScene.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/world/BulletConvert.hpp"
#include "platform/physics/world/ObjectFlags.hpp"
#include "platform/physics/world/PairCache.hpp"
#include "platform/physics/world/SolidDispatcher.hpp"
#include "platform/physics/world/SolidPairFilter.hpp"

using namespace bullet;

BulletScene::BulletScene()
    : filter_(std::make_unique<SolidPairFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<SolidDispatcher>(config_.get())),
      pairCache_(std::make_unique<PairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      sensorPairs_(std::make_unique<btNullPairCache>()),
      sensorPhase_(std::make_unique<btDbvtBroadphase>(sensorPairs_.get())) {
    // The sensors' tree answers queries only: a moved sensor is not checked against the others.
    sensorPhase_->m_deferedcollide = true;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Fewer tree-balancing passes per step: the trees change a little every step anyway.
    auto* dbvt = static_cast<btDbvtBroadphase*>(broadphase_.get());
    // At 0 percent Bullet still does one incremental balancing pass on a tree, because it adds one
    // to the share of leaves.
    dbvt->m_fupdates = 0;
    dbvt->m_dupdates = 0;
    PairOnlyWithDynamicBodies(true);
    // Static and kinematic objects are placed by the world's sync when they move; Bullet updates only bodies.
    world_->setForceUpdateAllAabbs(false);
}

// Defined here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
BulletScene::~BulletScene() = default;

btBroadphaseInterface& BulletScene::sensorPhase() { return *sensorPhase_; }

void BulletScene::PairOnlyWithDynamicBodies(bool noDynamicBody) {
    static_cast<btDbvtBroadphase*>(broadphase_.get())->m_deferedcollide = noDynamicBody;
}

// A dynamic body that is still hollow counts as a sensor here too, so CompoundBodies adds and
// removes its bodies through world() directly.
bool BulletScene::IsSensor(const btCollisionObject* object) { return !HasSolid(object->getUserIndex2()); }

void BulletScene::AddObject(btCollisionObject* object, int group, int mask) {
    if (!IsSensor(object)) return world_->addCollisionObject(object, group, mask);
    btVector3 lo, hi;
    // The first box comes from the shape at the current transform, so both must be set before the
    // add.
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    object->setBroadphaseHandle(sensorPhase_->createProxy(lo, hi, object->getCollisionShape()->getShapeType(), object,
                                                          group, mask, dispatcher_.get()));
}

void BulletScene::RemoveObject(btCollisionObject* object) {
    if (!IsSensor(object)) return world_->removeCollisionObject(object);
    if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) sensorPhase_->destroyProxy(proxy, dispatcher_.get());
    object->setBroadphaseHandle(nullptr);
}

void BulletScene::SetBounds(btCollisionObject* object, const Vector3& lo, const Vector3& hi) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (IsSensor(object)) {
        sensorPhase_->setAabb(proxy, Bt(lo), Bt(hi), dispatcher_.get());
        return;
    }
    // The tree may report partners the object already has; between these two calls the pair cache
    // can recognise them from the mover's own short list.
    pairCache_->BeginMove(proxy);
    broadphase_->setAabb(proxy, Bt(lo), Bt(hi), dispatcher_.get());
    pairCache_->EndMove();
}
