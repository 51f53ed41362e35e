/*
 * Turns the twist and swing fields, given in degrees, into one Bullet constraint whose linear
 * range is zero on all three axes and whose angular ranges are in radians. The fields are read
 * only while a constraint is being made.
 */
#include "platform/physics/joints/CharacterJoint.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"

namespace {
// The middle axis of Bullet's angle order locks up at a right angle.
constexpr float kMiddleAxisLimit = 85.0f;
}  // namespace

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA, const btTransform& frameB,
                                                                  bool swapped) const {
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Sorted because Bullet leaves an axis free when its lower limit exceeds the upper one.
    float low = std::min(lowTwistLimit, highTwistLimit), high = std::max(lowTwistLimit, highTwistLimit);
    if (swapped) {
        // Seen from the connected side the twist has the opposite sign: [-20, 70] becomes [-70,
        // 20].
        const float oldLow = low;
        low = -high;
        high = -oldLow;
    }
    // A negative swing counts by its size, and a swing1Limit of 120 is held at 85.
    const float swing1 = std::clamp(std::abs(swing1Limit), 0.0f, kMiddleAxisLimit);
    const float swing2 = std::clamp(std::abs(swing2Limit), 0.0f, 180.0f);
    joint->setAngularLowerLimit(btVector3(low, -swing1, -swing2) * Mathf::Deg2Rad);
    joint->setAngularUpperLimit(btVector3(high, swing1, swing2) * Mathf::Deg2Rad);
    return joint;
}

void CharacterJoint::Inspect(Inspector& in) {
    Joint::Inspect(in);
    in.Field("swingAxis", swingAxis);
    in.Field("lowTwistLimit", lowTwistLimit);
    in.Field("highTwistLimit", highTwistLimit);
    in.Field("swing1Limit", swing1Limit);
    in.Field("swing2Limit", swing2Limit);
}
