/*
 * The point's position is read anew each frame, so the circling follows a point that moves; with
 * none set the object stays put.
 */
#include "kit/motion/RotateAroundPoint.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

void RotateAroundPoint::Update() {
    if (!point) return;
    transform()->RotateAround(point->transform()->position(), dir, turnRate);
}

void RotateAroundPoint::Inspect(Inspector& in) {
    in.Field("turnRate", turnRate);
    in.Field("dir", dir);
    in.Field("point", point);
}
