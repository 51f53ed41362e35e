#pragma once
#include <limits>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class JointSystem;
class Rigidbody;
class btRigidBody;
class btTransform;
class btTypedConstraint;

// Ties the body on this object to `connectedBody` (or to its place in the world when there is
// none). The frames are taken when the joint first acts, so the pose at that moment is its rest
// pose. A side without a simulated body (kinematic) holds the other side where it stands. Once
// the load passes the break force or torque the joint breaks and removes itself.
class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    bool CanBeDisabled() const override { return false; }

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;         // this object's space
    Vector3 axis{1, 0, 0};  // this object's space
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor;  // the connected body's space, or the world's without one
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;

    bool broken() const { return broken_; }

    void Inspect(Inspector& in) override;
    void OnEnable() override;
    void OnDisable() override;

    // The joint kind's constraint between two frames that coincide at rest; frame X is `axis`
    // and frame Y the secondary axis. `swapped`: `a` is the connected side.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB, bool swapped) const = 0;
    // The second frame axis, perpendicular to `axis` once made so.
    virtual Vector3 SecondaryAxis() const;

    // The system's bookkeeping.
    JointSystem* jointSystem = nullptr;
    void MarkBroken() { broken_ = true; }

private:
    bool broken_ = false;
};
