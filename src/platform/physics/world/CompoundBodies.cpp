/*
 * Turns rigidbodies and their member colliders into Bullet objects and keeps those in step with
 * the settings. Build makes a dynamic body with an empty shape and marks it dirty; RebuildCompound
 * later gives it its children, or makes the shared object of a kinematic body. The order of
 * children is recorded in `solids`, which contact collection uses to get from a child index back
 * to a collider. Shapes are held by raw pointer inside Bullet, so objects leave the world before
 * their shapes are freed.
 */
#include "platform/physics/world/CompoundBodies.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/world/BulletConvert.hpp"
#include "platform/physics/world/BulletScene.hpp"
#include "platform/physics/world/FatBoxRefits.hpp"
#include "platform/physics/world/ObjectFlags.hpp"
#include "platform/physics/world/WorldTables.hpp"

using namespace bullet;

namespace {
// Bullet treats a mass of 0 as static, so a dynamic body never gets less than this.
constexpr float kMinMass = 1e-4f;

// A drag of d slows a body by 1 / (1 + d·dt) per step; Bullet's damping k by (1 − k)^dt.
float ToDamping(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    // Solves (1 − k)^dt = 1 / (1 + d·dt) for k. With drag 1 and a step of 0.02, k = 1 − 1.02^−50,
    // about 0.63, and 0.37^0.02 gives back 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}
}  // namespace

void CompoundBodies::Build(int slot) {
    BodyProxy& b = tables_.bodies[slot];
    b.dynamic = !b.rb->isKinematic;
    // Reset so that the next ApplySettings sees a difference and writes the settings to the new
    // body.
    b.massSeen = b.dragSeen = b.angularDragSeen = b.stepSeen = -1;
    b.constraintsSeen = b.useGravitySeen = -1;
    if (!b.dynamic) return;
    b.emptyShape = std::make_unique<btEmptyShape>();
    b.compound = std::make_unique<btCompoundShape>();
    const float mass = std::max(b.rb->mass, kMinMass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.emptyShape.get(), btVector3(1, 1, 1) * mass * 0.1f);
    b.body = std::make_unique<btRigidBody>(info);
    const btTransform pose = Pose(b.transform);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // Without this flag, addRigidBody would overwrite the body's gravity with the world's at every
    // rebuild, while useGravitySeen still claimed that the body's own was in place.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setUserIndex(slot);
    b.body->setUserIndex2(kDynamic | kHasBody | kCompound | kHollow);
    b.body->setUserIndex3(slot);
    b.links = std::make_unique<PairCache::Links>();
    // The pair cache finds an object's partner list through this pointer, so it must be set before
    // the body joins the world.
    b.body->setUserPointer(b.links.get());
    Rigidbody::Pending& pending = b.rb->pending();
    b.body->setLinearVelocity(Bt(pending.velocity));
    b.body->setAngularVelocity(Bt(pending.angularVelocity));
    b.body->applyCentralForce(Bt(pending.force));
    b.body->applyTorque(Bt(pending.torque));
    // Cleared so that a later Build does not apply the same push twice.
    pending.force = pending.torque = Vector3::zero();
    b.body->forceActivationState(pending.sleep ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // The group packs the flags with slot + 1 above them: flags 30 (4 + 2 + 8 + 16) and slot 3
    // give 30 + 4 · 256 = 1054. The mask is the plain slot.
    bullet_.world().addRigidBody(b.body.get(), ProxyGroup(b.body->getUserIndex2(), slot), slot);
    b.compoundDirty = true;
    ++tables_.dynamicCount;
    bullet_.PairOnlyWithDynamicBodies(tables_.dynamicCount == 0);
}

void CompoundBodies::TearDown(int slot) {
    BodyProxy& b = tables_.bodies[slot];
    if (b.body) {
        if (b.rb) {
            // Kept so the object carries on at the same speed if it turns dynamic again.
            b.rb->pending().velocity = Vl(b.body->getLinearVelocity());
            b.rb->pending().angularVelocity = Vl(b.body->getAngularVelocity());
        }
        bullet_.world().removeRigidBody(b.body.get());
        b.body.reset();
        --tables_.dynamicCount;
        bullet_.PairOnlyWithDynamicBodies(tables_.dynamicCount == 0);
    }
    if (b.group) {
        bullet_.RemoveObject(b.group.get());
        b.group.reset();
    }
    b.solids.clear();
    b.refit = false;
    b.compound.reset();
    b.emptyShape.reset();
    b.retired.clear();
    b.members.clear();
    b.compoundDirty = false;
}

void CompoundBodies::UpdateMass(BodyProxy& b) {
    const float mass = std::max(b.rb->mass, kMinMass);
    btVector3 inertia(1, 1, 1);
    if (b.members.empty()) inertia *= mass * 0.1f;
    else b.compound->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
    // Stores the raw mass, not the raised one: ApplySettings compares against the raw value, and a
    // mass of 0 would otherwise be recomputed on every call.
    b.massSeen = b.rb->mass;
}

void CompoundBodies::RebuildCompound(int slot) {
    BodyProxy& b = tables_.bodies[slot];
    b.compoundDirty = false;
    if (!b.dynamic) return RebuildGroup(slot);
    if (!b.body) return;
    // A copy, so child indices in contacts keep their meaning when `members` changes before the
    // next rebuild.
    b.solids = b.members;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    // Collider shapes are in world space and children are relative to the body: with an unrotated
    // body at (10, 0, 0), a collider at (12, 1, 0) becomes a child at (2, 1, 0).
    const btTransform inverse = b.body->getWorldTransform().inverse();
    for (std::size_t k = 0; k < b.members.size(); ++k) {
        ColliderProxy& p = tables_.colliders[b.members[k]];
        compound->addChildShape(inverse * Pose(p.shape.center, p.shape.rotation), p.btShape.get());
        p.childIndex = static_cast<int>(k);
    }
    const bool hollow = b.members.empty();
    // Taken out and added again because the proxy gets its filter group only on joining, and
    // because pairs and contacts made with the old children must go.
    bullet_.world().removeRigidBody(b.body.get());
    b.body->setCollisionShape(hollow ? static_cast<btCollisionShape*>(b.emptyShape.get()) : compound.get());
    b.compound = std::move(compound);
    // The retired shapes may be children of the old compound, so they are freed only once the body
    // has the new one.
    b.retired.clear();
    b.body->setUserIndex2(kDynamic | kHasBody | kCompound | (hollow ? kHollow : 0));
    UpdateMass(b);
    bullet_.world().addRigidBody(b.body.get(), ProxyGroup(b.body->getUserIndex2(), slot), slot);
}

void CompoundBodies::RebuildGroup(int slot) {
    BodyProxy& b = tables_.bodies[static_cast<std::size_t>(slot)];
    if (b.group) {
        bullet_.RemoveObject(b.group.get());
        b.group.reset();
    }
    // The old compound points at the retired shapes: it goes first.
    b.compound.reset();
    b.retired.clear();
    b.solids.clear();
    b.refit = false;
    if (b.members.empty()) return;
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
    bool trigger = false;
    for (int m : b.members) {
        ColliderProxy& p = tables_.colliders[static_cast<std::size_t>(m)];
        p.childIndex = -1;
        if (p.settings.isTrigger) {
            trigger = true;
            continue;
        }
        // Triggers get no child, so indices count solids only: members 7, 9 and 12 with 9 a
        // trigger give children 0 and 1 for 7 and 12.
        p.childIndex = static_cast<int>(b.solids.size());
        compound->addChildShape(Pose(p.shape.center, p.shape.rotation), p.btShape.get());
        p.poseStale = false;
        b.solids.push_back(m);
    }
    const bool noSolid = b.solids.empty();
    if (!b.emptyShape) b.emptyShape = std::make_unique<btEmptyShape>();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(noSolid ? static_cast<btCollisionShape*>(b.emptyShape.get()) : compound.get());
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              (noSolid ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    const int objectFlags = kHasBody | kCompound | kGroup | (trigger ? kTrigger : 0) | (noSolid ? kNoSolid : 0);
    object->setUserIndex(slot);
    object->setUserIndex2(objectFlags);
    object->setUserIndex3(slot);
    if (!b.links) b.links = std::make_unique<PairCache::Links>();
    object->setUserPointer(b.links.get());
    // With the group at the origin, the children's world-space poses serve unchanged as their
    // local ones.
    object->setWorldTransform(btTransform::getIdentity());
    object->setActivationState(ISLAND_SLEEPING);
    bullet_.AddObject(object.get(), ProxyGroup(objectFlags, slot), slot);
    b.group = std::move(object);
    b.compound = std::move(compound);
    // The box made on joining covers the shape alone, without the triggers. This forced fit takes
    // in all members, and needs b.group to be set already.
    refits_.FitGroup(b, true);
}

void CompoundBodies::ApplySettings(BodyProxy& b, float step, Vector3 gravity) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    if (rb->mass != b.massSeen) UpdateMass(b);
    if (rb->drag != b.dragSeen || rb->angularDrag != b.angularDragSeen || step != b.stepSeen) {
        body->setDamping(ToDamping(rb->drag, step), ToDamping(rb->angularDrag, step));
        b.dragSeen = rb->drag;
        b.angularDragSeen = rb->angularDrag;
        b.stepSeen = step;
    }
    if (rb->constraints != b.constraintsSeen) {
        const int c = rb->constraints;
        body->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                        c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                        c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        body->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                         c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                         c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
        b.constraintsSeen = c;
    }
    // Runs on every call, not just when the freezes change, since speed can come back on a frozen
    // axis between calls.
    if (rb->constraints != 0) {
        // Bullet's factors only scale what the solver adds; a frozen axis must not keep a speed either.
        body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
        body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    }
    if (static_cast<int>(rb->useGravity) != b.useGravitySeen) {
        body->setGravity(rb->useGravity ? Bt(gravity) : btVector3(0, 0, 0));
        b.useGravitySeen = rb->useGravity;
    }
}

// Needs a Bullet body and leaves its velocities alone. The box is refreshed by hand because Bullet
// skips sleeping bodies in its own update.
void CompoundBodies::Teleport(BodyProxy& b) {
    const btTransform pose = Pose(b.transform);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    bullet_.world().updateSingleAabb(b.body.get());
}
