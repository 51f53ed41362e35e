#pragma once
#include "platform/physics/joints/Joint.hpp"

// Turns about `axis` only, within [min, max] degrees of the rest pose when `useLimits` is set.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float min = 0;
    float max = 0;

    void Inspect(Inspector& in) override;
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB, bool swapped) const override;
};
