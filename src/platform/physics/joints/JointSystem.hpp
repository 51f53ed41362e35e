#pragma once
#include <memory>
#include <vector>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/time/EngineSystem.hpp"

class btDynamicsWorld;
class btRigidBody;
class btTypedConstraint;
class Joint;
class Rigidbody;

// Puts the joints into the physics world as Bullet constraints. Constraints join the world only
// for the span of one simulation step (the world's tick callbacks), so a body that the physics
// rebuilds or drops between steps (turned kinematic, disabled, destroyed) is never referenced by
// a constraint the world still holds. Add it after the PhysicsSystem.
class JointSystem : public EngineSystem {
public:
    JointSystem();
    ~JointSystem() override;
    JointSystem(const JointSystem&) = delete;
    JointSystem& operator=(const JointSystem&) = delete;

    static JointSystem* Find();

    void Add(Joint* joint);
    void Remove(Joint* joint);

    // Constraints that took part in the last simulation step.
    int lastStepConstraints() const { return lastStepConstraints_; }

private:
    struct Entry {
        Joint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
        btRigidBody* a = nullptr;  // the bodies the constraint was made for
        btRigidBody* b = nullptr;
        bool configured = false;
        const Rigidbody* otherSeen = nullptr;
        Quaternion restRotation;  // the joint frame in the connected side's space (world without one)
        bool inWorld = false;
        bool warned = false;
    };

    static void PreTick(btDynamicsWorld* world, float step);
    static void PostTick(btDynamicsWorld* world, float step);
    void Hook();
    void BeforeStep(btDynamicsWorld& world, float step);
    void AfterStep(btDynamicsWorld& world);
    void Configure(Entry& e, Rigidbody* self, Rigidbody* other);

    std::vector<Entry> entries_;
    btDynamicsWorld* hooked_ = nullptr;
    int lastStepConstraints_ = 0;
};
