/*
 * Welds the two frames together with Bullet's fixed constraint; `swapped` is ignored because no
 * signed limit needs turning round.
 */
#include "platform/physics/joints/FixedJoint.hpp"

#include <btBulletDynamicsCommon.h>

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB, bool) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}
