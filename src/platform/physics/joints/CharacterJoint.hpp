#pragma once
#include "platform/physics/joints/Joint.hpp"

// A ball joint for limbs and rope links: the anchors stay together; the twist about `axis` keeps
// within [lowTwistLimit, highTwistLimit] degrees and the swing about `swingAxis` and the third
// axis within ±swing1Limit and ±swing2Limit degrees.
class CharacterJoint : public Joint {
public:
    Vector3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;

    void Inspect(Inspector& in) override;
    Vector3 SecondaryAxis() const override { return swingAxis; }
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB, bool swapped) const override;
};
