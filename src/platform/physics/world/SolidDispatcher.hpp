#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/world/ObjectFlags.hpp"

// Trigger pairs are tested by the world's own exact tests, never by Bullet's contact generation.
class SolidDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!bullet::HasSolid(a->getUserIndex2()) || !bullet::HasSolid(b->getUserIndex2())) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};
