/*
 * Mirrors colliders and rigidbodies into Bullet objects and keeps the two sides matched. Joining
 * gives a collider or body a slot in the tables and queues it; Sync later builds what Bullet
 * needs, and Step runs Sync, simulates, then copies the results back to the transforms. A queued
 * collider goes through Rebind, which either updates it in place or calls Detach and then Attach.
 * The colliders, hot and who tables share one slot index and must change together. Slots are
 * reused, so a collider's serial tells one occupant from the next.
 */
#include "platform/physics/world/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/world/BulletConvert.hpp"
#include "platform/physics/world/ObjectFlags.hpp"

using namespace bullet;

namespace {
// Floor for box half extents and for sphere and capsule radii, so a collider scaled flat still
// gets a shape with some size: a half extent of 0 becomes 0.0001.
constexpr float kMinExtent = 1e-4f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(
                Bt(Vector3::Max(s.halfExtents, Vector3(kMinExtent, kMinExtent, kMinExtent))));
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsules take the whole distance between the end spheres' centres, without
            // the caps: a halfSegment of 0.5 gives a height of 1.0.
            const float r = std::max(s.radius, kMinExtent), h = 2.0f * s.halfSegment;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            // Every axis other than 0 and 2 ends up here, on Bullet's upright Y capsule.
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return nullptr;
}

// Compares exactly, and leaves out centre and rotation on purpose: those go into the object's or
// child's transform, so a collider that only moves keeps its Bullet shape.
bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z && a.radius == b.radius && a.halfSegment == b.halfSegment &&
           a.axis == b.axis;
}
}  // namespace

PhysicsWorld::PhysicsWorld() { bullet_.world().setGravity(Bt(gravity_)); }

// Bullet holds plain pointers to these objects, so each one leaves the world before it is freed.
// The shapes stay in the tables until the final clears, when no object uses them any more.
// Colliders and bodies that outlive the world lose their link to it, so they don't keep a dangling
// pointer.
PhysicsWorld::~PhysicsWorld() {
    for (auto& p : tables_.colliders) {
        if (p.object) bullet_.RemoveObject(p.object.get());
        p.object.reset();
        if (p.collider) {
            p.collider->physicsWorld = nullptr;
            p.collider->physicsSlot = -1;
        }
    }
    for (auto& b : tables_.bodies) {
        if (b.body) bullet_.world().removeRigidBody(b.body.get());
        b.body.reset();
        if (b.group) bullet_.RemoveObject(b.group.get());
        b.group.reset();
        if (b.rb) {
            b.rb->physicsWorld = nullptr;
            b.rb->physicsSlot = -1;
        }
    }
    tables_.bodies.clear();
    tables_.colliders.clear();
}

// ---- membership ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
    // A collider that is already in a world, this one or another, keeps its slot there.
    if (collider->physicsWorld) return;
    int slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<int>(tables_.colliders.size());
        // The three tables grow together, so that one slot number is valid in each of them.
        tables_.colliders.emplace_back();
        tables_.hot.emplace_back();
        tables_.who.emplace_back();
    }
    ColliderProxy& p = tables_.colliders[slot];
    p.collider = collider;
    p.transform = collider->transform();
    // A new serial for each stay, even in a reused slot. If slot 3 held serial 7 and now holds
    // serial 12, ColliderAt(3, 7) returns null instead of the new collider.
    p.serial = nextSerial_++;
    tables_.hot[slot] = HotCollider{};
    tables_.hot[slot].serial = p.serial;
    tables_.who[slot] = ColliderReceivers{collider, collider->gameObject(), nullptr};
    p.settings = collider->settings();
    collider->physicsWorld = this;
    collider->physicsSlot = slot;
    ++liveColliders_;
    // The slot is not attached yet, so the next Sync's Rebind sends it on to Attach.
    Queue(slot);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    if (collider->physicsWorld != this) return;
    const int slot = collider->physicsSlot;
    ++departures_;
    collider->physicsWorld = nullptr;
    collider->physicsSlot = -1;
    // Detach reads the proxy's body, object and shape, so it has to run before the proxy is reset.
    // The slot may still be waiting in queue_; Rebind skips a slot without a collider.
    Detach(slot);
    tables_.colliders[slot] = ColliderProxy{};
    tables_.hot[slot] = HotCollider{};
    tables_.who[slot] = ColliderReceivers{};
    freeColliders_.push_back(slot);
    --liveColliders_;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->physicsWorld) return;
    int slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<int>(tables_.bodies.size());
        tables_.bodies.emplace_back();
    }
    BodyProxy& b = tables_.bodies[slot];
    b.rb = rb;
    b.transform = rb->transform();
    // Remembers the kind the body joined with; Sync compares it with isKinematic to notice a
    // switch.
    b.dynamic = !rb->isKinematic;
    rb->physicsWorld = this;
    rb->physicsSlot = slot;
    pendingBodies_.push_back(slot);
}

// Only marks the body dead. Its Bullet side stays until the next Sync, which detaches the
// colliders, tears the body down and only then frees the slot, so no new body can take the slot
// while colliders still refer to it.
void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->physicsWorld != this) return;
    BodyProxy& b = tables_.bodies[rb->physicsSlot];
    ++departures_;
    rb->physicsWorld = nullptr;
    rb->physicsSlot = -1;
    b.rb = nullptr;
    b.dead = true;
    bodiesChanged_ = true;
    // These pointers name the body's game object, so they are dropped now rather than at the next
    // Sync.
    for (int c : b.bound) tables_.who[static_cast<std::size_t>(c)].beside = nullptr;
}

// Null for a slot out of range, and also for a body that Sync has not built yet.
btRigidBody* PhysicsWorld::BulletBody(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(tables_.bodies.size())) return nullptr;
    return tables_.bodies[slot].body.get();
}

// Returns -1 when the collider has no body or its body is not in this world; Attach then treats
// the collider as static.
int PhysicsWorld::FindBodySlot(const Collider* collider) const {
    Rigidbody* rb = collider->attachedRigidbody();
    if (!rb || rb->physicsWorld != this) return -1;
    const BodyProxy& b = tables_.bodies[rb->physicsSlot];
    return b.dead || b.rb != rb ? -1 : rb->physicsSlot;
}

void PhysicsWorld::Queue(int slot) {
    ColliderProxy& p = tables_.colliders[slot];
    // The flag keeps a slot from standing in the queue twice. Sync clears it just before Rebind,
    // so a slot can be queued again while the queue is being worked through.
    if (p.queued) return;
    p.queued = true;
    queue_.push_back(slot);
}

void PhysicsWorld::Rebind(int slot) {
    ColliderProxy& p = tables_.colliders[slot];
    if (!p.collider) return;
    const int body = FindBodySlot(p.collider);
    // The number of colliders the body will have once this one is on it. With one collider bound
    // to the body, a newcomer gets 1 + 1 = 2, while the bound one itself gets 1 + 0 = 1.
    const std::size_t count = body >= 0 ? tables_.bodies[body].bound.size() + (p.attached && p.body == body ? 0 : 1)
                                        : 0;
    const bool compound = InBodyObject(body, p.collider->isTrigger, count);
    // p.settings still holds the trigger flag from the last attach, so a flip shows up here and
    // leads to a new binding.
    if (p.attached && p.body == body && p.inCompound == compound && p.settings.isTrigger == p.collider->isTrigger) {
        // Same body after a change of parent: the collider still has to follow its new placement.
        p.parentSeen = p.transform->parent();
        p.rootSeen = p.transform->root();
        RefreshShape(p);
        if (p.object) PlaceObject(p);
        if (p.inCompound) tables_.bodies[body].compoundDirty = true;
        return;
    }
    Detach(slot);
    Attach(slot, body);
}

// Expects a detached slot, and -1 as the body for a static collider. The collider ends up either
// as a member of its body's object or with a collision object of its own.
void PhysicsWorld::Attach(int slot, int body) {
    ColliderProxy& p = tables_.colliders[slot];
    p.body = body;
    p.parentSeen = p.transform->parent();
    p.rootSeen = p.transform->root();
    p.settings = p.collider->settings();
    const bool trigger = p.settings.isTrigger;
    // Bound before InBodyObject is asked, because the count passed to it must include this
    // collider.
    if (body >= 0) tables_.bodies[body].bound.push_back(slot);
    UpdateBeside(slot);
    p.inCompound = body >= 0 && InBodyObject(body, trigger, tables_.bodies[body].bound.size());
    // A kinematic body's second collider turns its first into a member of the group.
    if (body >= 0 && !tables_.bodies[body].dynamic && tables_.bodies[body].bound.size() == 2)
        Queue(tables_.bodies[body].bound.front());
    HotCollider& hot = tables_.hot[static_cast<std::size_t>(slot)];
    hot.trigger = trigger;
    hot.attached = true;
    hot.body = body;
    hot.grouped = p.inCompound && !tables_.bodies[body].dynamic;
    // Groups get odd keys and single colliders even ones, so they can't clash: a group on body 3
    // is 7, a collider in slot 3 is 6.
    triggers_.Joined(hot.grouped ? 2 * body + 1 : 2 * slot, trigger);
    // Makes the Bullet shape if there is none yet, so it must come before the object that uses it.
    RefreshShape(p);
    if (p.inCompound) {
        tables_.bodies[body].members.push_back(slot);
        tables_.bodies[body].compoundDirty = true;
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(p.btShape.get());
        // With a body, this branch is reached by a trigger of a dynamic body or by the only
        // collider of a kinematic one. Both follow a transform, hence the kinematic flag.
        int flags = body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        const int objectFlags = (trigger ? kTrigger : 0) | (body >= 0 ? kHasBody : 0);
        // The pair filter, the dispatcher and the pair cache work from these user fields, so they
        // are filled in before the object enters the world.
        object->setUserIndex(slot);
        object->setUserIndex2(objectFlags);
        object->setUserIndex3(body);
        if (!p.links) p.links = std::make_unique<PairCache::Links>();
        object->setUserPointer(p.links.get());
        object->setWorldTransform(Pose(p.shape.center, p.shape.rotation));
        p.poseStale = false;
        object->setActivationState(ISLAND_SLEEPING);
        bullet_.AddObject(object.get(), ProxyGroup(objectFlags, body), slot);
        // Moving the unique_ptr leaves the object at the same address, so the pointer Bullet was
        // given stays valid.
        p.object = std::move(object);
        refits_.FitCollider(p, true);
    }
    p.attached = true;
}

// Undoes Attach, and does nothing for a slot that isn't attached. A collider with its own object
// keeps its shape, so that Attach can use it again if the dimensions are unchanged.
void PhysicsWorld::Detach(int slot) {
    ColliderProxy& p = tables_.colliders[slot];
    if (!p.attached) return;
    if (p.object) {
        bullet_.RemoveObject(p.object.get());
        p.object.reset();
    }
    if (p.body >= 0) {
        BodyProxy& b = tables_.bodies[p.body];
        // Taken out first, so the size check below counts only the colliders that stay.
        b.bound.erase(std::remove(b.bound.begin(), b.bound.end(), slot), b.bound.end());
        // And a last one leaves it.
        if (!b.dynamic && b.bound.size() == 1 &&
            tables_.colliders[static_cast<std::size_t>(b.bound.front())].inCompound)
            Queue(b.bound.front());
        if (p.inCompound) {
            b.members.erase(std::remove(b.members.begin(), b.members.end(), slot), b.members.end());
            b.compoundDirty = true;
            // The compound still points at the shape until it is rebuilt.
            if (p.btShape) b.retired.push_back(std::move(p.btShape));
        }
    }
    p.body = -1;
    // With the body already set to -1, this just clears the beside pointer.
    UpdateBeside(slot);
    p.inCompound = false;
    p.attached = false;
    HotCollider& hot = tables_.hot[static_cast<std::size_t>(slot)];
    // Uses the trigger flag recorded by Attach, not the collider's present one, which may have
    // been edited since; otherwise the sweep would be told of the wrong kind leaving.
    triggers_.Left(hot.trigger);
    hot.attached = false;
    hot.grouped = false;
    p.childIndex = -1;
}

// A dynamic body takes its solids whatever their number and leaves its triggers out. A kinematic
// body takes both kinds, from two colliders on.
bool PhysicsWorld::InBodyObject(int body, bool trigger, std::size_t colliders) const {
    if (body < 0) return false;
    // A kinematic body with one collider is cheapest as that collider's own object.
    return tables_.bodies[static_cast<std::size_t>(body)].dynamic ? !trigger : colliders >= 2;
}

void PhysicsWorld::UpdateBeside(int slot) {
    const ColliderProxy& p = tables_.colliders[static_cast<std::size_t>(slot)];
    ColliderReceivers& who = tables_.who[static_cast<std::size_t>(slot)];
    who.beside = nullptr;
    if (!p.collider || p.body < 0) return;
    const BodyProxy& b = tables_.bodies[static_cast<std::size_t>(p.body)];
    if (!b.rb) return;
    GameObject* object = b.rb->gameObject();
    // Stays null when the body sits on the collider's own object, so the two pointers never name
    // the same one.
    if (object != who.object) who.beside = object;
}

// ---- placement -----------------------------------------------------------------------------

void PhysicsWorld::RefreshShape(ColliderProxy& p) {
    // Works out the collider's world-space shape and bounds afresh, but replaces the Bullet shape
    // only when its dimensions changed. It does not move the object; callers follow with
    // PlaceObject where that is needed.
    ColliderShape shape = p.collider->WorldShape(p.settings);
    const bool rebuild = !p.btShape || !SameDimensions(shape, p.shape);
    p.shape = shape;
    const Bounds bounds = shape.bounds();
    p.minBounds = bounds.min();
    p.maxBounds = bounds.max();
    // The slot is found from the proxy's address, so p must be an element of tables_.colliders,
    // not a copy.
    HotCollider& hot = tables_.hot[static_cast<std::size_t>(&p - tables_.colliders.data())];
    hot.center = bounds.center;
    hot.extents = bounds.extents;
    hot.alignedBox = shape.IsAlignedBox();
    if (!rebuild) return;
    auto made = MakeShape(shape);
    if (p.inCompound) {
        BodyProxy& b = tables_.bodies[p.body];
        // The compound still refers to the old shape, so it is kept aside instead of freed.
        if (p.btShape) b.retired.push_back(std::move(p.btShape));
        b.compoundDirty = true;
    } else if (p.object) {
        // Contact data cached for this object's pairs was made for the old shape, so it is dropped
        // along with it.
        p.object->setCollisionShape(made.get());
        if (btBroadphaseProxy* proxy = p.object->getBroadphaseHandle())
            bullet_.world().getPairCache()->cleanProxyFromPairs(proxy, bullet_.dispatcher());
    }
    // Frees the old shape of a collider with its own object, so it must come after the object has
    // been pointed at the new one.
    p.btShape = std::move(made);
}

// Expects RefreshShape to have run, since it takes the pose from p.shape. A collider with its own
// object, a member of a kinematic group and a child of a dynamic body are each placed in their own
// way.
void PhysicsWorld::PlaceObject(ColliderProxy& p, Vector3 motion) {
    if (p.object) {
        // Bullet reads the placement of an object only in contacts with a dynamic body, which a
        // trigger never has (turned solid, it gets a new object): solids catch up once there is
        // a dynamic body.
        if (!p.settings.isTrigger && tables_.dynamicCount == 0) {
            p.poseStale = true;
            tables_.posesStale = true;
        } else if (!p.settings.isTrigger) {
            p.object->setWorldTransform(Pose(p.shape.center, p.shape.rotation));
            p.poseStale = false;
        }
        // The broadphase box is fitted even when the pose was left stale.
        refits_.FitCollider(p, false, motion);
        return;
    }
    const btTransform pose = Pose(p.shape.center, p.shape.rotation);
    if (!p.inCompound) return;
    BodyProxy& b = tables_.bodies[p.body];
    if (!b.dynamic) {
        // A group's children are placed in world space; its bounds are fitted at the end of the sync.
        b.refit = true;
        b.motion = motion;
        // A compound about to be rebuilt, or a child without an index, can't be updated in place.
        if (b.compoundDirty || !b.compound || p.childIndex < 0) return;
        if (tables_.dynamicCount == 0) {
            p.poseStale = true;
            tables_.posesStale = true;
            return;
        }
        b.compound->updateChildTransform(p.childIndex, pose, true);
        return;
    }
    if (b.compoundDirty || !b.compound || !b.body || p.childIndex < 0) return;  // rebuilt later in the sync
    // Children of a dynamic body are placed relative to it: with the body at x = 10 and the
    // collider at x = 12, both unrotated, the child goes to x = 2.
    const btTransform local = b.body->getWorldTransform().inverse() * pose;
    b.compound->updateChildTransform(p.childIndex, local, true);
    bullet_.world().updateSingleAabb(b.body.get());
}

// Writes the poses that PlaceObject put off while there was no dynamic body. Step calls it before
// simulating, so the first contacts see solids where they really are.
void PhysicsWorld::RefreshStalePoses() {
    tables_.posesStale = false;
    for (auto& p : tables_.colliders) {
        if (!p.poseStale) continue;
        p.poseStale = false;
        if (p.object) {
            p.object->setWorldTransform(Pose(p.shape.center, p.shape.rotation));
        } else if (p.inCompound && p.childIndex >= 0) {
            BodyProxy& b = tables_.bodies[static_cast<std::size_t>(p.body)];
            if (!b.dynamic && b.compound && !b.compoundDirty)
                b.compound->updateChildTransform(p.childIndex, Pose(p.shape.center, p.shape.rotation), true);
        }
    }
}

void PhysicsWorld::TearDownBody(int slot) {
    // A copy, because Detach erases from the body's own list during the loop.
    const std::vector<int> bound = tables_.bodies[slot].bound;
    for (int c : bound) {
        Detach(c);
        // Queued, so that Rebind finds these colliders their next body, or none, later in the same
        // Sync.
        if (tables_.colliders[c].collider) Queue(c);
    }
    compounds_.TearDown(slot);
}

// The order matters. Bodies are built, freed or switched first, so that colliders bind to settled
// bodies; the queue is worked through after the scan that adds to it; compounds come last, when
// their members are final.
void PhysicsWorld::Sync() {
    // New bodies first, so the colliders they gather can join them.
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        const int slot = pendingBodies_[i];
        BodyProxy& b = tables_.bodies[slot];
        // A body removed before its first Sync is never built; the pass over dead bodies below
        // frees its slot.
        if (b.dead || !b.rb) continue;
        compounds_.Build(slot);
        // Queues every collider beneath the body, even one that may belong to a nested body;
        // Rebind looks up the real owner.
        for (Collider* c : b.rb->gameObject()->GetComponentsInChildren<Collider>())
            if (c->physicsWorld == this) Queue(c->physicsSlot);
    }
    pendingBodies_.clear();
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (std::size_t slot = 0; slot < tables_.bodies.size(); ++slot) {
            if (!tables_.bodies[slot].dead) continue;
            TearDownBody(static_cast<int>(slot));
            tables_.bodies[slot] = BodyProxy{};
            freeBodies_.push_back(static_cast<int>(slot));
        }
    }
    for (std::size_t slot = 0; slot < tables_.bodies.size(); ++slot) {
        BodyProxy& b = tables_.bodies[slot];
        if (!b.rb) continue;
        // The two flags are opposites, so equal values mean the kind was switched: a body built as
        // dynamic (true) that is now kinematic (true) is torn down and built anew.
        if (b.rb->isKinematic == b.dynamic) {
            TearDownBody(static_cast<int>(slot));
            compounds_.Build(static_cast<int>(slot));
        }
        if (!b.body) continue;
        compounds_.ApplySettings(b, lastStep_, gravity_);
        // PullBack clears this mark after its own write, so a mark found here means that something
        // other than the simulation moved the body.
        if (b.transform->hasChanged) compounds_.Teleport(b);
    }
    changed_.clear();
    for (std::size_t slot = 0; slot < tables_.colliders.size(); ++slot) {
        ColliderProxy& p = tables_.colliders[slot];
        if (!p.collider) continue;
        const bool moved = p.transform->hasChanged;
        // Noted even for a collider that isn't attached yet, because its mark has to be cleared as
        // well.
        if (moved) changed_.push_back(p.transform);
        if (!p.attached) continue;
        const Collider::Settings settings = p.collider->settings();
        const bool edited = !(settings == p.settings);
        if (!edited && !moved) continue;
        // A flipped trigger flag or a new parent or root can change the body or the kind of
        // object, which is Rebind's job. p.settings is left as it was, so that Rebind can still
        // see the flip.
        if (settings.isTrigger != p.settings.isTrigger ||
            (moved && (p.transform->parent() != p.parentSeen || p.transform->root() != p.rootSeen))) {
            Queue(static_cast<int>(slot));
            continue;
        }
        p.settings = settings;
        const Vector3 before = p.shape.center;
        RefreshShape(p);
        // The change of centre tells the broadphase which way the collider is going: from x = 1.0
        // to x = 1.5 gives a motion of 0.5 along x.
        PlaceObject(p, p.shape.center - before);
    }
    // Goes by index because Rebind can append to the queue, for instance when a second collider
    // turns the first into a group member. Such slots are handled in this same loop.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const int slot = queue_[i];
        tables_.colliders[slot].queued = false;
        Rebind(slot);
    }
    queue_.clear();
    // Only what has moved needs its mark cleared; a transform can carry several colliders.
    for (Transform* t : changed_) t->hasChanged = false;
    for (std::size_t slot = 0; slot < tables_.bodies.size(); ++slot) {
        BodyProxy& b = tables_.bodies[slot];
        // A dirty compound is rebuilt whole; the others only need their bounds fitted if a member
        // moved.
        if (b.compoundDirty) compounds_.RebuildCompound(static_cast<int>(slot));
        else if (b.refit) refits_.FitGroup(b, false);
        // A body's transform may carry no collider, and then it isn't in changed_.
        if (b.rb && b.transform->hasChanged) b.transform->hasChanged = false;
    }
}

// Copies a simulated body's pose to its transform and refreshes its colliders. The marks are
// cleared so that the next Sync doesn't take the result for a move made from outside.
void PhysicsWorld::PullBack(int slot) {
    BodyProxy& b = tables_.bodies[slot];
    const btTransform& pose = b.body->getWorldTransform();
    b.transform->SetPositionAndRotation(Vl(pose.getOrigin()), Vl(pose.getRotation()));
    b.transform->hasChanged = false;
    for (int c : b.bound) {
        ColliderProxy& p = tables_.colliders[c];
        const Vector3 before = p.shape.center;
        RefreshShape(p);
        // Members travel with the compound; only colliders with their own object, such as
        // triggers, must be placed.
        if (p.object) PlaceObject(p, p.shape.center - before);
        p.transform->hasChanged = false;
    }
    bullet_.world().updateSingleAabb(b.body.get());
}

void PhysicsWorld::Step(float step) {
    lastStep_ = step;
    for (auto& b : tables_.bodies) {
        if (!b.rb) continue;
        Rigidbody::Pending& pending = b.rb->pending();
        // Requested moves go through the transform ahead of Sync, which then picks them up like
        // any other move.
        if (pending.hasMovePosition) b.transform->SetPosition(pending.movePosition);
        if (pending.hasMoveRotation) b.transform->SetRotation(pending.moveRotation);
        pending.hasMovePosition = pending.hasMoveRotation = false;
    }
    Sync();
    if (tables_.dynamicCount > 0) {
        if (tables_.posesStale) RefreshStalePoses();
        // With 0 substeps Bullet advances once by exactly the given time, keeping no remainder and
        // interpolating nothing: a step of 0.02 simulates 0.02 seconds.
        bullet_.world().stepSimulation(step, 0, step);
        for (std::size_t slot = 0; slot < tables_.bodies.size(); ++slot)
            if (tables_.bodies[slot].rb && tables_.bodies[slot].body) PullBack(static_cast<int>(slot));
    }
    refits_.SpreadRefits();
    // PullBack and the refits have changed boxes since the simulation looked for pairs, so they
    // are looked for again.
    if (tables_.dynamicCount > 0) bullet_.world().computeOverlappingPairs();
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                           std::vector<RaycastHit>* all) {
    // Queries sync first, so they see transforms moved and colliders added since the last step.
    Sync();
    return queries_.Raycast(origin, direction, maxDistance, layerMask, hit, all);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                              RaycastHit& hit) {
    Sync();
    return queries_.SphereCast(origin, radius, direction, maxDistance, layerMask, hit);
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out) {
    Sync();
    queries_.OverlapSphere(center, radius, layerMask, out);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    bullet_.world().setGravity(Bt(g));
    // The value -1 is neither off nor on, so it matches no body's gravity setting when the
    // settings are next compared.
    for (auto& b : tables_.bodies) b.useGravitySeen = -1;
}
