#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/physics/world/PairCache.hpp"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class Rigidbody;
class Transform;

// The world's record of one rigidbody: a dynamic body is a Bullet body whose compound shape holds
// its solids; a kinematic body with several colliders is one collision object (its group).
struct BodyProxy {
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;
    bool dynamic = false;
    bool compoundDirty = false;
    bool refit = false;  // a group's collider moved: its bounds are fitted at the end of the sync
    bool dead = false;
    float massSeen = -1, dragSeen = -1, angularDragSeen = -1, stepSeen = -1;
    int constraintsSeen = -1;
    int useGravitySeen = -1;
    std::vector<int> bound;    // every collider of the body
    std::vector<int> members;  // the colliders in the body's object
    std::vector<int> solids;   // the compound's children, in child order
    Vector3 fatMin, fatMax;    // a group's bounds in the broadphase
    Vector3 motion;            // how far the group's last moved collider went
    std::uint32_t fitStep = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> group;  // a kinematic body's colliders
    std::unique_ptr<btCollisionShape> emptyShape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<PairCache::Links> links;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // children until the next rebuild
};
