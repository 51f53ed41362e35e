#include "platform/physics/joints/HingeJoint.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB, bool swapped) const {
    // Bullet hinges turn about the frame's Z; ours turn about the joint's axis, frame X.
    const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * toZ, frameB * toZ);
    if (useLimits) {
        float low = min * Mathf::Deg2Rad, high = max * Mathf::Deg2Rad;
        // Seen from the connected side the angle runs the other way.
        if (swapped) {
            const float oldLow = low;
            low = -high;
            high = -oldLow;
        }
        hinge->setLimit(low, high);
    }
    return hinge;
}

void HingeJoint::Inspect(Inspector& in) {
    Joint::Inspect(in);
    in.Field("useLimits", useLimits);
    in.Field("min", min);
    in.Field("max", max);
}
