#pragma once
#include "platform/physics/joints/Joint.hpp"

// Holds both bodies in their rest placement towards each other.
class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB, bool swapped) const override;
};
