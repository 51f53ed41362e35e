#pragma once
#include <cstdint>
#include <memory>

#include "platform/math/Vector3.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/world/PairCache.hpp"

class btCollisionObject;
class btCollisionShape;
class Transform;

// The world's record of one collider. What the sync reads of every collider every step comes
// first, on one cache line.
struct alignas(64) ColliderProxy {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    Collider::Settings settings;
    bool attached = false;
    bool poseStale = false;  // Bullet's object still has an older placement
    std::uint32_t serial = 0;
    ColliderShape shape;  // world space, as of the last sync
    Vector3 minBounds, maxBounds;
    Vector3 fatMin, fatMax;  // what the broadphase holds: the bounds with room to move
    Vector3 motion;          // how far it went at its last move, for a refit ahead of time
    std::uint32_t fitStep = 0;
    Vector3 scale{1, 1, 1};
    Transform* parentSeen = nullptr;
    Transform* rootSeen = nullptr;
    int body = -1;
    bool inCompound = false;
    bool queued = false;
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<PairCache::Links> links;  // the object's user pointer
};
