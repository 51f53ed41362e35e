#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/world/ObjectFlags.hpp"

// Bullet pairs solids for the contacts of dynamic bodies only, never two colliders of one body;
// the trigger pairs are the world's own sweep's.
class SolidPairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        using namespace bullet;
        const int fa = FlagsOf(p0), fb = FlagsOf(p1);
        if (!HasSolid(fa) || !HasSolid(fb) || !((fa | fb) & kDynamic)) return false;
        const int ba = BodyOf(p0), bb = BodyOf(p1);
        return ba < 0 || ba != bb;
    }
};
