/*
 * Passes the capsule's trigger flag and its four shape fields to an Inspector by name.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include "platform/core/Inspector.hpp"

void CapsuleCollider::Inspect(Inspector& in) {
    in.Field("isTrigger", isTrigger);
    in.Field("center", center);
    in.Field("radius", radius);
    in.Field("height", height);
    in.Field("direction", direction);
}
