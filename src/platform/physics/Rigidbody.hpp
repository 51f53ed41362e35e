#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"

class PhysicsWorld;
class btRigidBody;

// Makes its object (with the colliders on it and its children) one body. A dynamic body is
// simulated and written back into the transform after each step; a kinematic one follows its
// transform and only detects. Settings are plain data, read before each step.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool CanBeDisabled() const override { return false; }

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    int constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition` fading to nothing at `explosionRadius` (0: no fading);
    // `upwardsModifier` moves the centre of the push that far down.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Moves the body to the given placement during the next physics step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 position() const;
    Quaternion rotation() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Inspect(Inspector& in) override;
    void OnEnable() override;
    void OnDisable() override;

    // The world's bookkeeping.
    PhysicsWorld* physicsWorld = nullptr;
    int physicsSlot = -1;
    btRigidBody* bulletBody() const;
    struct Pending {
        Vector3 velocity;
        Vector3 angularVelocity;
        Vector3 force;
        Vector3 torque;
        Vector3 movePosition;
        Quaternion moveRotation;
        bool hasMovePosition = false;
        bool hasMoveRotation = false;
        bool sleep = false;
    };
    Pending& pending() { return pending_; }

private:
    Pending pending_;
};
