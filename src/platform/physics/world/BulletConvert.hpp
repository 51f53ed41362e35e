#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

// Our vectors and rotations and Bullet's, both ways, for the pieces of the physics world.
namespace bullet {
inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 Vl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion Vl(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }
inline btTransform Pose(const Transform* t) { return Pose(t->position(), t->rotation()); }
}  // namespace bullet
