/*
 * Before a simulation tick BeforeStep settles each joint's rest pose through Configure, makes or
 * reuses its constraint and adds it to the world; after the tick AfterStep marks the joints that
 * broke and takes the constraints out again. The entries keep what must last between ticks: the
 * constraint, the bodies it was made for and the rest rotation. A joint's `jointSystem` pointer
 * mirrors its place in that list, so Add and Remove change both together.
 */
#include "platform/physics/joints/JointSystem.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/joints/Joint.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Vl(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The rotation whose X is `axis` and whose Y is `secondary` made perpendicular to it.
Quaternion AxisFrame(Vector3 axis, Vector3 secondary) {
    // A zero axis has no direction to normalize, so X stands in.
    Vector3 x = axis.sqrMagnitude() > 1e-10f ? axis.normalized() : Vector3(1, 0, 0);
    // Takes away the part of `secondary` along x: with x = (1, 0, 0), (1, 1, 0) becomes (0, 1, 0).
    // Nothing is left when the two are parallel, hence the substitute below.
    Vector3 y = secondary - x * Vector3::Dot(secondary, x);
    if (y.sqrMagnitude() < 1e-8f) {
        const Vector3 other = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
        y = other - x * Vector3::Dot(other, x);
    }
    y = y.normalized();
    const Vector3 z = Vector3::Cross(x, y);
    // btMatrix3x3 takes its values row by row, so x, y and z become the columns.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    basis.getRotation(q);
    return Vl(q);
}

btTransform PoseOf(const Transform* t) { return btTransform(Bt(t->rotation()), Bt(t->position())); }

// A point of the object in the body's frame, which has the object's placement but not its scale.
btVector3 BodyLocal(const Transform* t, Vector3 world) {
    // Only position and rotation are undone, so an offset enlarged by the object's scale stays
    // enlarged.
    return Bt(Quaternion::Inverse(t->rotation()) * (world - t->position()));
}
}  // namespace

JointSystem::JointSystem() = default;

JointSystem::~JointSystem() {
    // A joint may outlive the system; with the pointer cleared its destructor will not call back
    // into it.
    for (Entry& e : entries_) e.joint->jointSystem = nullptr;
}

JointSystem* JointSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<JointSystem>();
}

void JointSystem::Add(Joint* joint) {
    if (joint->jointSystem) return;
    joint->jointSystem = this;
    Entry e;
    e.joint = joint;
    entries_.push_back(std::move(e));
    Hook();
}

// Erasing the entry also destroys its constraint, which is why the world must not be holding it at
// that moment.
void JointSystem::Remove(Joint* joint) {
    if (joint->jointSystem != this) return;
    joint->jointSystem = nullptr;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [joint](const Entry& e) { return e.joint == joint; }),
                   entries_.end());
}

// Called from each Add: without a PhysicsSystem nothing is hooked and the next Add tries again,
// while a world already hooked is left alone.
void JointSystem::Hook() {
    PhysicsSystem* physics = PhysicsSystem::Find();
    if (!physics) return;
    btDynamicsWorld* world = &physics->world().bulletWorld();
    if (world == hooked_) return;
    // Both calls also store `this` as the world's user info, from which PreTick and PostTick get
    // the system back.
    world->setInternalTickCallback(&JointSystem::PreTick, this, true);
    world->setInternalTickCallback(&JointSystem::PostTick, this, false);
    hooked_ = world;
}

void JointSystem::PreTick(btDynamicsWorld* world, float step) {
    static_cast<JointSystem*>(world->getWorldUserInfo())->BeforeStep(*world, step);
}

void JointSystem::PostTick(btDynamicsWorld* world, float) {
    static_cast<JointSystem*>(world->getWorldUserInfo())->AfterStep(*world);
}

// Records the present pose as the rest pose, expressed in the connected side's space.
void JointSystem::Configure(Entry& e, Rigidbody* self, Rigidbody* other) {
    Joint& joint = *e.joint;
    const Transform* t = self->transform();
    const Vector3 worldAnchor = t->TransformPoint(joint.anchor);
    const Quaternion worldFrame = t->rotation() * AxisFrame(joint.axis, joint.SecondaryAxis());
    if (other) {
        const Transform* o = other->transform();
        if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = o->InverseTransformPoint(worldAnchor);
        // Chosen so that the other side's rotation times `restRotation` gives `worldFrame` again,
        // which makes both frames coincide in this pose.
        e.restRotation = Quaternion::Inverse(o->rotation()) * worldFrame;
    } else {
        if (joint.autoConfigureConnectedAnchor) joint.connectedAnchor = worldAnchor;
        e.restRotation = worldFrame;
    }
    e.configured = true;
    e.otherSeen = other;
    // The old constraint was built on the former rest pose; BeforeStep makes a new one.
    e.constraint.reset();
}

void JointSystem::BeforeStep(btDynamicsWorld& world, float step) {
    for (Entry& e : entries_) {
        Joint& joint = *e.joint;
        if (joint.broken()) continue;
        Rigidbody* self = joint.GetComponent<Rigidbody>();
        Rigidbody* other = joint.connectedBody.get();
        // Without two distinct sides there is nothing to tie; `warned` keeps the error from
        // repeating at every step.
        if (!self || other == self) {
            if (!e.warned)
                Debug::LogError("Joint on " + joint.gameObject()->name + " needs a Rigidbody of its own to hold");
            e.warned = true;
            continue;
        }
        btRigidBody* a = self->bulletBody();
        btRigidBody* b = other ? other->bulletBody() : nullptr;
        // Neither side is simulated, so there is nothing to constrain. `configured` stays set, and
        // the rest pose survives until a body returns.
        if (!a && !b) {
            e.constraint.reset();
            continue;
        }
        if (!e.configured || other != e.otherSeen) Configure(e, self, other);

        const Transform* t = self->transform();
        const btTransform frameA(Bt(AxisFrame(joint.axis, joint.SecondaryAxis())),
                                 BodyLocal(t, t->TransformPoint(joint.anchor)));
        const btTransform frameB = other ? btTransform(Bt(e.restRotation),
                                                       BodyLocal(other->transform(), other->transform()->TransformPoint(
                                                                                         joint.connectedAnchor)))
                                         : btTransform(Bt(e.restRotation), Bt(joint.connectedAnchor));
        // A kinematic side may have moved since the last step: its world frame is taken anew.
        const bool movingFixedSide = (!a) || (other && !b);
        if (!e.constraint || e.a != a || e.b != b || movingFixedSide) {
            // Bullet's shared static body stands in for a side without a body. Its frame is given
            // in world space, so the local frame is multiplied by that object's pose. If only `b`
            // is simulated it goes first, and `swapped` tells the joint to mirror its limits.
            btRigidBody& fixed = btTypedConstraint::getFixedBody();
            if (a && b) e.constraint = joint.MakeConstraint(*a, *b, frameA, frameB, false);
            else if (a)
                e.constraint = joint.MakeConstraint(*a, fixed, frameA,
                                                    other ? PoseOf(other->transform()) * frameB : frameB, false);
            else e.constraint = joint.MakeConstraint(*b, fixed, frameB, PoseOf(t) * frameA, true);
            e.a = a;
            e.b = b;
            // The mark by which AfterStep tells these constraints from others in the world.
            e.constraint->setUserConstraintPtr(this);
        }
        // Bullet compares impulses, so the smaller limit is multiplied by the step: 100 at a step
        // of 0.02 gives 2. An infinite limit becomes SIMD_INFINITY.
        const float limit = std::min(joint.breakForce, joint.breakTorque) * step;
        e.constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? std::max(limit, 0.0f) : SIMD_INFINITY);
        e.constraint->setEnabled(true);
        // The second argument switches off collisions between the linked bodies, hence the
        // negation.
        world.addConstraint(e.constraint.get(), !joint.enableCollision);
        e.inWorld = true;
    }
}

void JointSystem::AfterStep(btDynamicsWorld& world) {
    lastStepConstraints_ = 0;
    for (Entry& e : entries_) {
        if (!e.inWorld) continue;
        ++lastStepConstraints_;
        // BeforeStep enabled the constraint, so finding it disabled means Bullet passed the
        // breaking threshold during this tick.
        if (!e.constraint->isEnabled() && !e.joint->broken()) {
            e.joint->MarkBroken();
            Object::Destroy(e.joint);
        }
    }
    // Front to back, so each removal finds its constraint at once.
    for (int i = 0; i < world.getNumConstraints();) {
        // After a removal another constraint stands at index i, so i advances only past those that
        // stay.
        btTypedConstraint* c = world.getConstraint(i);
        if (c->getUserConstraintPtr() == this) world.removeConstraint(c);
        else ++i;
    }
    // Cleared so that a joint skipped in the next step is not counted or tested for breaking.
    for (Entry& e : entries_) e.inWorld = false;
}
