/*
 * Passes the box's trigger flag, center and size to an Inspector by name.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/core/Inspector.hpp"

void BoxCollider::Inspect(Inspector& in) {
    in.Field("isTrigger", isTrigger);
    in.Field("center", center);
    in.Field("size", size);
}
