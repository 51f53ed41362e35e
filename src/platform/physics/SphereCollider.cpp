/*
 * Hands the sphere's trigger flag, centre and radius to an Inspector.
 */
#include "platform/physics/SphereCollider.hpp"

#include "platform/core/Inspector.hpp"

void SphereCollider::Inspect(Inspector& in) {
    in.Field("isTrigger", isTrigger);
    in.Field("center", center);
    in.Field("radius", radius);
}
