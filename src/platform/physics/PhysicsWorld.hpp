#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/PairCache.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/TouchTracker.hpp"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btOverlapFilterCallback;
class GameObject;
class Rigidbody;
class Transform;

// The Bullet side of the physics: one collision object per collider, except that the solid
// colliders of a dynamic body are the children of that body's compound shape. Colliders and
// bodies join and leave at once; everything else (moves, edits, new bodies) is brought in by
// Sync, which every step and query runs first. Only trigger pairs with a body and solid pairs
// with a dynamic body ever become broadphase pairs.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    btRigidBody* BulletBody(int bodySlot) const;
    // For engine pieces that add to the simulation (the joints' tick callbacks).
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    // Pushes moved transforms and edited settings into the world.
    void Sync();
    // Pending body moves, Sync, one simulation step of `step` seconds, dynamic bodies written back.
    void Step(float step);
    bool hasDynamicBodies() const { return dynamicCount_ > 0; }

    // Pairs touching now, keyed by the colliders' serials.
    void CollectTriggerTouches(std::vector<TouchTracker::Pair>& out) const;
    void CollectCollisionTouches(std::vector<TouchTracker::Pair>& out) const;
    Collider* ColliderAt(int slot, std::uint32_t serial) const {
        if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return nullptr;
        const ColliderProxy& p = colliders_[static_cast<std::size_t>(slot)];
        return p.serial == serial ? p.collider : nullptr;
    }
    bool IsLive(int slot, std::uint32_t serial) const { return ColliderAt(slot, serial) != nullptr; }
    // Counts every collider or body leaving the world: while it stands still, pointers read
    // from the world are still good.
    std::uint64_t departures() const { return departures_; }
    // The object of the body a collider belongs to, when that is another object than its own.
    GameObject* BodyObjectBeside(int slot) const;

    // `direction` has unit length (zero: no hit). With `all` every hit is listed; else the nearest goes to `hit`.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                 std::vector<RaycastHit>* all);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);
    void OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    int colliderCount() const { return liveColliders_; }

private:
    struct ColliderProxy {
        Collider* collider = nullptr;
        Transform* transform = nullptr;
        std::uint32_t serial = 0;
        Collider::Settings settings;
        ColliderShape shape;  // world space, as of the last sync
        Vector3 minBounds, maxBounds;
        Vector3 fatMin, fatMax;  // what the broadphase holds: the bounds with room to move
        Vector3 scale{1, 1, 1};
        Transform* parentSeen = nullptr;
        Transform* rootSeen = nullptr;
        int body = -1;
        bool attached = false;
        bool inCompound = false;
        bool queued = false;
        int childIndex = -1;
        std::unique_ptr<btCollisionShape> btShape;
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<PairCache::Links> links;  // the object's user pointer
    };
    struct BodyProxy {
        Rigidbody* rb = nullptr;
        Transform* transform = nullptr;
        bool dynamic = false;
        bool compoundDirty = false;
        bool dead = false;
        float massSeen = -1, dragSeen = -1, angularDragSeen = -1, stepSeen = -1;
        int constraintsSeen = -1;
        int useGravitySeen = -1;
        std::vector<int> bound;    // every collider of the body
        std::vector<int> members;  // the compound's children, in child order
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionShape> emptyShape;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<PairCache::Links> links;
        std::vector<std::unique_ptr<btCollisionShape>> retired;  // children until the next rebuild
    };

    int FindBodySlot(const Collider* collider) const;
    void Queue(int slot);
    void Rebind(int slot);
    void Attach(int slot, int body);
    void Detach(int slot);
    void RefreshShape(ColliderProxy& p);
    void PlaceObject(ColliderProxy& p);
    void FitBroadphase(ColliderProxy& p, bool force);
    void RebuildCompound(int body);
    void BuildBody(int body);
    void TearDownBody(int body);
    void ApplyBodySettings(BodyProxy& b);
    void UpdateMass(BodyProxy& b);
    void Teleport(BodyProxy& b);
    void PullBack(int body);
    template <class Fn> void ForEachCollider(const btCollisionObject* object, Fn&& fn) const;
    bool LayerAllowed(const ColliderProxy& p, int layerMask) const;

    std::unique_ptr<btOverlapFilterCallback> filter_;  // first: the pair cache may call it until the end
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<PairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<ColliderProxy> colliders_;
    // Beside each collider, what the pair walk reads of it, packed so the walk stays in cache.
    struct Hot {
        Vector3 min, max;
        std::uint32_t serial = 0;
    };
    std::vector<Hot> hot_;
    std::vector<int> freeColliders_;
    std::vector<BodyProxy> bodies_;
    std::vector<int> freeBodies_;
    std::vector<int> queue_;
    std::vector<int> pendingBodies_;
    std::uint32_t nextSerial_ = 1;
    int dynamicCount_ = 0;
    std::uint64_t departures_ = 0;
    int liveColliders_ = 0;
    bool bodiesChanged_ = false;
    float lastStep_ = 0.02f;
    Vector3 gravity_{0, -9.81f, 0};
};
