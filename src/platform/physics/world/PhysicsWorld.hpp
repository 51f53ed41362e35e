#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/world/BulletScene.hpp"
#include "platform/physics/world/CompoundBodies.hpp"
#include "platform/physics/world/ContactPairs.hpp"
#include "platform/physics/world/FatBoxRefits.hpp"
#include "platform/physics/world/TouchTracker.hpp"
#include "platform/physics/world/TriggerSweep.hpp"
#include "platform/physics/world/WorldQueries.hpp"
#include "platform/physics/world/WorldTables.hpp"

class btDiscreteDynamicsWorld;
class btRigidBody;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The Bullet side of the physics: one collision object per collider, except that the solid
// colliders of a dynamic body are the children of that body's compound shape, and all the
// colliders of a kinematic body share one object (its group), which the broadphase sees as one.
// Colliders and bodies join and leave at once; everything else (moves, edits, new bodies) is
// brought in by Sync, which every step and query runs first. Only solid pairs with a dynamic
// body become Bullet's pairs; trigger pairs are found by a sweep over every collider's bounds.
// This class keeps the tables of colliders and bodies and their sync; its pieces build the
// bodies, refit the broadphase, find the pairs and answer the queries.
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
    btDiscreteDynamicsWorld& bulletWorld() { return bullet_.world(); }

    // Pushes moved transforms and edited settings into the world.
    void Sync();
    // Pending body moves, Sync, one simulation step of `step` seconds, dynamic bodies written back.
    void Step(float step);
    bool hasDynamicBodies() const { return tables_.dynamicCount > 0; }

    // Pairs touching now, keyed by the colliders' serials.
    void CollectTriggerTouches(std::vector<TouchTracker::Pair>& out) { triggers_.Collect(out); }
    void CollectCollisionTouches(std::vector<TouchTracker::Pair>& out) const { contacts_.Collect(out); }
    Collider* ColliderAt(int slot, std::uint32_t serial) const {
        if (slot < 0 || slot >= static_cast<int>(tables_.hot.size())) return nullptr;
        const auto i = static_cast<std::size_t>(slot);
        return tables_.hot[i].serial == serial ? tables_.who[i].collider : nullptr;
    }
    bool IsLive(int slot, std::uint32_t serial) const { return ColliderAt(slot, serial) != nullptr; }
    // Counts every collider or body leaving the world: while it stands still, pointers read
    // from the world are still good.
    std::uint64_t departures() const { return departures_; }
    // The object of a collider in the world.
    GameObject* ObjectOf(int slot) const { return tables_.who[static_cast<std::size_t>(slot)].object; }
    // The same for any slot: none where no collider is.
    GameObject* ObjectOfLive(int slot) const {
        return slot >= 0 && slot < static_cast<int>(tables_.who.size())
                   ? tables_.who[static_cast<std::size_t>(slot)].object
                   : nullptr;
    }
    // The object of the body a collider belongs to, when that is another object than its own.
    GameObject* BodyObjectBeside(int slot) const { return tables_.who[static_cast<std::size_t>(slot)].beside; }

    // `direction` has unit length (zero: no hit). With `all` every hit is listed; else the nearest goes to `hit`.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                 std::vector<RaycastHit>* all);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);
    void OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    int colliderCount() const { return liveColliders_; }
    // How many fat boxes the last step handed to the broadphase, early ones included.
    int refitsLastStep() const { return refits_.refitsLastStep(); }

private:
    int FindBodySlot(const Collider* collider) const;
    void Queue(int slot);
    void Rebind(int slot);
    void Attach(int slot, int body);
    void Detach(int slot);
    void RefreshShape(ColliderProxy& p);
    // `motion`: how far the collider moved since the last sync, to give the broadphase room ahead.
    void PlaceObject(ColliderProxy& p, Vector3 motion = Vector3::zero());
    // Whether a collider goes into its body's object, given how many colliders the body has.
    bool InBodyObject(int body, bool trigger, std::size_t colliders) const;
    void UpdateBeside(int slot);
    void RefreshStalePoses();
    void TearDownBody(int body);
    void PullBack(int body);

    BulletScene bullet_;  // first: the tables' Bullet objects leave it in the destructor
    WorldTables tables_;
    FatBoxRefits refits_{tables_, bullet_};
    CompoundBodies compounds_{tables_, bullet_, refits_};
    TriggerSweep triggers_{tables_};
    ContactPairs contacts_{tables_, bullet_};
    WorldQueries queries_{tables_, bullet_};

    std::vector<int> freeColliders_;
    std::vector<int> freeBodies_;
    std::vector<int> queue_;
    std::vector<int> pendingBodies_;
    std::vector<Transform*> changed_;  // the sync's list of moved transforms, kept for its capacity
    std::uint32_t nextSerial_ = 1;
    std::uint64_t departures_ = 0;
    int liveColliders_ = 0;
    bool bodiesChanged_ = false;
    float lastStep_ = 0.02f;
    Vector3 gravity_{0, -9.81f, 0};
};
