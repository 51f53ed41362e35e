#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/physics/world/BoundsSweep.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/world/PairCache.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/world/TouchTracker.hpp"

class btBroadphaseInterface;
class btDbvtBroadphase;
class btNullPairCache;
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
// colliders of a dynamic body are the children of that body's compound shape, and all the
// colliders of a kinematic body share one object (its group), which the broadphase sees as one. Colliders and
// bodies join and leave at once; everything else (moves, edits, new bodies) is brought in by
// Sync, which every step and query runs first. Only solid pairs with a dynamic body become
// Bullet's pairs; trigger pairs are found by a sweep over every collider's bounds.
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
    void CollectTriggerTouches(std::vector<TouchTracker::Pair>& out);
    void CollectCollisionTouches(std::vector<TouchTracker::Pair>& out) const;
    Collider* ColliderAt(int slot, std::uint32_t serial) const {
        if (slot < 0 || slot >= static_cast<int>(hot_.size())) return nullptr;
        const auto i = static_cast<std::size_t>(slot);
        return hot_[i].serial == serial ? who_[i].collider : nullptr;
    }
    bool IsLive(int slot, std::uint32_t serial) const { return ColliderAt(slot, serial) != nullptr; }
    // Counts every collider or body leaving the world: while it stands still, pointers read
    // from the world are still good.
    std::uint64_t departures() const { return departures_; }
    // The object of a collider in the world.
    GameObject* ObjectOf(int slot) const { return who_[static_cast<std::size_t>(slot)].object; }
    // The same for any slot: none where no collider is.
    GameObject* ObjectOfLive(int slot) const {
        return slot >= 0 && slot < static_cast<int>(who_.size()) ? who_[static_cast<std::size_t>(slot)].object : nullptr;
    }
    // The object of the body a collider belongs to, when that is another object than its own.
    GameObject* BodyObjectBeside(int slot) const { return who_[static_cast<std::size_t>(slot)].beside; }

    // `direction` has unit length (zero: no hit). With `all` every hit is listed; else the nearest goes to `hit`.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                 std::vector<RaycastHit>* all);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);
    void OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    int colliderCount() const { return liveColliders_; }
    // How many fat boxes the last step handed to the broadphase, early ones included.
    int refitsLastStep() const { return refitsLastStep_; }

private:
    // What the sync reads of every collider every step comes first, on one cache line.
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

    int FindBodySlot(const Collider* collider) const;
    void Queue(int slot);
    void Rebind(int slot);
    void Attach(int slot, int body);
    void Detach(int slot);
    void RefreshShape(ColliderProxy& p);
    // `motion`: how far the collider moved since the last sync, to give the broadphase room ahead.
    void PlaceObject(ColliderProxy& p, Vector3 motion = Vector3::zero());
    void FitBroadphase(ColliderProxy& p, bool force, Vector3 motion = Vector3::zero());
    static bool IsSensor(const btCollisionObject* object);
    void PairOnlyWithDynamicBodies();
    // Into the world, or a sensor into its own tree; `group` and `mask` as Bullet's filter fields.
    void AddObject(btCollisionObject* object, int group, int mask);
    void RemoveObject(btCollisionObject* object);
    // Widens `fatMin`/`fatMax` around the bounds `lo`..`hi` (with room ahead of `motion`) and tells
    // the broadphase, unless the bounds still fit inside them; returns whether it told it.
    bool FitProxy(btCollisionObject* object, const Vector3& lo, const Vector3& hi, const Vector3& motion, bool force,
                  Vector3& fatMin, Vector3& fatMax);
    // A fat box just handed to the broadphase: a moving one joins the line of early refits.
    void NoteFit(int slot, bool group, std::uint32_t serial, const Vector3& motion, std::uint32_t& fitStep);
    // Refits some of the oldest moving fat boxes ahead of time, so that the refits of a step stay
    // near the average rather than coming all in one step (boxes made together outgrow together).
    void SpreadRefits();
    // Whether a collider goes into its body's object, given how many colliders the body has.
    bool InBodyObject(int body, bool trigger, std::size_t colliders) const;
    void UpdateBeside(int slot);
    void RefreshStalePoses();
    void RebuildCompound(int body);
    void RebuildGroup(int body);
    void FitGroup(BodyProxy& b, bool force);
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
    // Objects without a solid (triggers, a group of triggers) meet nothing in Bullet: their own
    // tree serves the queries, and moving them costs no search for partners.
    std::unique_ptr<btNullPairCache> sensorPairs_;
    std::unique_ptr<btDbvtBroadphase> sensorPhase_;

    std::vector<ColliderProxy> colliders_;
    // Beside each collider, what the trigger sweep reads of it, packed so that reading stays in
    // cache: its bounds as centre and half size (an aligned box's own extents), its serial and body.
    struct Hot {
        Vector3 center, extents;
        std::uint32_t serial = 0;
        int body = -1;
        bool alignedBox = false;
        bool trigger = false;
        bool attached = false;
        bool grouped = false;  // one of a kinematic body's group: the sweep takes the group's box
    };
    std::vector<Hot> hot_;
    // A collider as the trigger sweep's pair test reads it: a group's colliders lie in a row.
    struct SweepMember {
        Vector3 center, extents;
        std::uint32_t serial;
        int slot;
        std::uint32_t tag;
        bool last;  // of its group's row
    };
    std::vector<SweepMember> groupMembers_;
    // The sweep's places that may have gained a box since its last refresh (colliders attached).
    std::vector<int> sweepJoined_;
    bool sweepLooksEverywhere_ = true;
    // Whether two colliders' pair is a trigger pair touching now.
    bool SweepTouching(const Vector3& ca, const Vector3& ea, std::uint32_t ta, int sa, const Vector3& cb,
                       const Vector3& eb, std::uint32_t tb, int sb) const;
    // And what the messages need: the collider, its object and its body's object when another.
    struct Who {
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        GameObject* beside = nullptr;
    };
    std::vector<Who> who_;
    std::vector<int> freeColliders_;
    std::vector<BodyProxy> bodies_;
    BoundsSweep sweep_;  // finds the trigger pairs
    int attachedTriggers_ = 0;
    std::vector<int> freeBodies_;
    std::vector<int> queue_;
    std::vector<int> pendingBodies_;
    std::vector<Transform*> changed_;  // the sync's list of moved transforms, kept for its capacity
    // The moving fat boxes in the order they were fitted, oldest first; an entry whose box has
    // been fitted again since (or is gone) is passed over.
    struct FitEntry {
        int slot;
        std::uint32_t serial;  // a collider's; 0 for a group
        std::uint32_t step;
    };
    std::vector<FitEntry> fitLine_;
    std::size_t fitLineHead_ = 0;
    std::uint32_t steps_ = 1;
    int fitsThisStep_ = 0;
    int refitsLastStep_ = 0;
    float fitRate_ = 0;  // refits per step, averaged over the last few dozen
    std::uint32_t nextSerial_ = 1;
    int dynamicCount_ = 0;
    std::uint64_t departures_ = 0;
    int liveColliders_ = 0;
    bool bodiesChanged_ = false;
    bool posesStale_ = false;
    float lastStep_ = 0.02f;
    Vector3 gravity_{0, -9.81f, 0};
};
