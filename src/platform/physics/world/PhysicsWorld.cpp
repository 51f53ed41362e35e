#include "platform/physics/world/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {
// Kept in each collision object's second user index, and with its body's slot (plus one) above
// them in its broadphase proxy's filter group, whose mask holds the object's slot: the pair
// filter and the pair walk read only the proxies. Bullet's own group test is replaced by the
// filter, so the two fields are free.
// A kinematic body's group carries kTrigger when any of its colliders is a trigger, and kNoSolid
// when none is solid.
enum ObjectFlags : int { kTrigger = 1, kHasBody = 2, kDynamic = 4, kCompound = 8, kHollow = 16, kGroup = 32, kNoSolid = 64 };
constexpr int kFlagBits = 8;
int ProxyGroup(int flags, int body) { return flags | ((body + 1) << kFlagBits); }
int FlagsOf(const btBroadphaseProxy* p) { return p->m_collisionFilterGroup & ((1 << kFlagBits) - 1); }
int BodyOf(const btBroadphaseProxy* p) { return (p->m_collisionFilterGroup >> kFlagBits) - 1; }

constexpr float kUnboundedLength = 1e6f;
constexpr float kMinMass = 1e-4f;
constexpr float kMinExtent = 1e-4f;
constexpr float kContactDistance = 0.01f;
// The broadphase gets each collider's bounds grown by a margin, and ahead of a moving collider
// by as far as it goes in some steps at its last speed, and hears of a move only once the
// collider leaves them: a unit crossing the board updates the tree every few dozen steps, not
// every step. The exact tests reject the extra pairs cheaply.
constexpr float kFatMargin = 0.05f;
constexpr float kLeadSteps = 20.0f;
constexpr float kMaxLead = 1.0f;
// Refits ahead of time: a box is refitted early only once it has held this many steps, and
// leaves the line when it has not moved out of its box for this long (it stopped or slowed).
// Below the average refits per step, nothing is moved forward: a few refits make no spike, and
// a small world keeps the very same broadphase history.
constexpr std::uint32_t kMinEarlyAge = 4;
constexpr std::uint32_t kForgetAge = 4 * static_cast<std::uint32_t>(kLeadSteps);
constexpr float kSpreadFromRate = 8.0f;
constexpr float kRateWeight = 1.0f / 16.0f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Vl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Vl(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }
btTransform Pose(const Transform* t) { return Pose(t->position(), t->rotation()); }

// A group's shape holds its solids only.
bool HasSolid(int flags) {
    if (flags & kGroup) return !(flags & kNoSolid);
    return !(flags & (kTrigger | kHollow));
}

// Bullet pairs solids for the contacts of dynamic bodies only, never two colliders of one body;
// the trigger pairs are the world's own sweep's.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const int fa = FlagsOf(p0), fb = FlagsOf(p1);
        if (!HasSolid(fa) || !HasSolid(fb) || !((fa | fb) & kDynamic)) return false;
        const int ba = BodyOf(p0), bb = BodyOf(p1);
        return ba < 0 || ba != bb;
    }
};

// Trigger pairs are tested by the world's own exact tests, never by Bullet's contact generation.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!HasSolid(a->getUserIndex2()) || !HasSolid(b->getUserIndex2())) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// What the sweep keeps of a collider besides its bounds: whether it is a trigger and an aligned
// box, and its body's slot plus one (0: none).
enum SweepTag : std::uint32_t { kSweepTrigger = 1, kSweepAlignedBox = 2 };
constexpr int kSweepBodyShift = 2;
std::uint32_t SweepTagOf(bool trigger, bool alignedBox, int body) {
    return (trigger ? kSweepTrigger : 0u) | (alignedBox ? kSweepAlignedBox : 0u) |
           (static_cast<std::uint32_t>(body + 1) << kSweepBodyShift);
}
// A trigger on one side and a body on one, never one body with itself.
bool SweepPairReports(std::uint32_t a, std::uint32_t b) {
    if (!((a | b) & kSweepTrigger)) return false;
    const std::uint32_t ba = a >> kSweepBodyShift, bb = b >> kSweepBodyShift;
    return (ba | bb) != 0 && ba != bb;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(Bt(Vector3::Max(s.halfExtents, Vector3(kMinExtent, kMinExtent, kMinExtent))));
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent), h = 2.0f * s.halfSegment;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return nullptr;
}

bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z && a.radius == b.radius && a.halfSegment == b.halfSegment &&
           a.axis == b.axis;
}

// A drag of d slows a body by 1 / (1 + d·dt) per step; Bullet's damping k by (1 − k)^dt.
float ToDamping(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

template <class Fn>
struct RayVisitor final : btBroadphaseRayCallback {
    Fn fn;
    explicit RayVisitor(Fn f, Vector3 dir, float length) : fn(std::move(f)) {
        const float d[3] = {dir.x, dir.y, dir.z};
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

template <class Fn>
struct AabbVisitor final : btBroadphaseAabbCallback {
    Fn fn;
    explicit AabbVisitor(Fn f) : fn(std::move(f)) {}
    bool process(const btBroadphaseProxy* proxy) override {
        fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
}  // namespace

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<PairFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      pairCache_(std::make_unique<PairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      sensorPairs_(std::make_unique<btNullPairCache>()),
      sensorPhase_(std::make_unique<btDbvtBroadphase>(sensorPairs_.get())) {
    // The sensors' tree answers queries only: a moved sensor is not checked against the others.
    sensorPhase_->m_deferedcollide = true;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Fewer tree-balancing passes per step: the trees change a little every step anyway.
    auto* dbvt = static_cast<btDbvtBroadphase*>(broadphase_.get());
    dbvt->m_fupdates = 0;
    dbvt->m_dupdates = 0;
    PairOnlyWithDynamicBodies();
    world_->setGravity(Bt(gravity_));
    // Static and kinematic objects are placed by Sync when they move; Bullet updates only bodies.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& p : colliders_) {
        if (p.object) RemoveObject(p.object.get());
        p.object.reset();
        if (p.collider) {
            p.collider->physicsWorld = nullptr;
            p.collider->physicsSlot = -1;
        }
    }
    for (auto& b : bodies_) {
        if (b.body) world_->removeRigidBody(b.body.get());
        b.body.reset();
        if (b.group) RemoveObject(b.group.get());
        b.group.reset();
        if (b.rb) {
            b.rb->physicsWorld = nullptr;
            b.rb->physicsSlot = -1;
        }
    }
    bodies_.clear();
    colliders_.clear();
}

// ---- membership ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->physicsWorld) return;
    int slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
        hot_.emplace_back();
        who_.emplace_back();
    }
    ColliderProxy& p = colliders_[slot];
    p.collider = collider;
    p.transform = collider->transform();
    p.serial = nextSerial_++;
    hot_[slot] = Hot{};
    hot_[slot].serial = p.serial;
    who_[slot] = Who{collider, collider->gameObject(), nullptr};
    p.settings = collider->settings();
    collider->physicsWorld = this;
    collider->physicsSlot = slot;
    ++liveColliders_;
    Queue(slot);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    if (collider->physicsWorld != this) return;
    const int slot = collider->physicsSlot;
    ++departures_;
    collider->physicsWorld = nullptr;
    collider->physicsSlot = -1;
    Detach(slot);
    colliders_[slot] = ColliderProxy{};
    hot_[slot] = Hot{};
    who_[slot] = Who{};
    freeColliders_.push_back(slot);
    --liveColliders_;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->physicsWorld) return;
    int slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    BodyProxy& b = bodies_[slot];
    b.rb = rb;
    b.transform = rb->transform();
    b.dynamic = !rb->isKinematic;
    rb->physicsWorld = this;
    rb->physicsSlot = slot;
    pendingBodies_.push_back(slot);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->physicsWorld != this) return;
    BodyProxy& b = bodies_[rb->physicsSlot];
    ++departures_;
    rb->physicsWorld = nullptr;
    rb->physicsSlot = -1;
    b.rb = nullptr;
    b.dead = true;
    bodiesChanged_ = true;
    for (int c : b.bound) who_[static_cast<std::size_t>(c)].beside = nullptr;
}

btRigidBody* PhysicsWorld::BulletBody(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(bodies_.size())) return nullptr;
    return bodies_[slot].body.get();
}

int PhysicsWorld::FindBodySlot(const Collider* collider) const {
    Rigidbody* rb = collider->attachedRigidbody();
    if (!rb || rb->physicsWorld != this) return -1;
    const BodyProxy& b = bodies_[rb->physicsSlot];
    return b.dead || b.rb != rb ? -1 : rb->physicsSlot;
}

void PhysicsWorld::Queue(int slot) {
    ColliderProxy& p = colliders_[slot];
    if (p.queued) return;
    p.queued = true;
    queue_.push_back(slot);
}

void PhysicsWorld::Rebind(int slot) {
    ColliderProxy& p = colliders_[slot];
    if (!p.collider) return;
    const int body = FindBodySlot(p.collider);
    const std::size_t count = body >= 0 ? bodies_[body].bound.size() + (p.attached && p.body == body ? 0 : 1) : 0;
    const bool compound = InBodyObject(body, p.collider->isTrigger, count);
    if (p.attached && p.body == body && p.inCompound == compound && p.settings.isTrigger == p.collider->isTrigger) {
        // Same body after a change of parent: the collider still has to follow its new placement.
        p.parentSeen = p.transform->parent();
        p.rootSeen = p.transform->root();
        RefreshShape(p);
        if (p.object) PlaceObject(p);
        if (p.inCompound) bodies_[body].compoundDirty = true;
        return;
    }
    Detach(slot);
    Attach(slot, body);
}

void PhysicsWorld::Attach(int slot, int body) {
    ColliderProxy& p = colliders_[slot];
    p.body = body;
    p.parentSeen = p.transform->parent();
    p.rootSeen = p.transform->root();
    p.settings = p.collider->settings();
    const bool trigger = p.settings.isTrigger;
    if (body >= 0) bodies_[body].bound.push_back(slot);
    UpdateBeside(slot);
    p.inCompound = body >= 0 && InBodyObject(body, trigger, bodies_[body].bound.size());
    // A kinematic body's second collider turns its first into a member of the group.
    if (body >= 0 && !bodies_[body].dynamic && bodies_[body].bound.size() == 2) Queue(bodies_[body].bound.front());
    Hot& hot = hot_[static_cast<std::size_t>(slot)];
    hot.trigger = trigger;
    hot.attached = true;
    hot.body = body;
    hot.grouped = p.inCompound && !bodies_[body].dynamic;
    sweepJoined_.push_back(hot.grouped ? 2 * body + 1 : 2 * slot);
    if (trigger) ++attachedTriggers_;
    RefreshShape(p);
    if (p.inCompound) {
        bodies_[body].members.push_back(slot);
        bodies_[body].compoundDirty = true;
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(p.btShape.get());
        int flags = body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        const int objectFlags = (trigger ? kTrigger : 0) | (body >= 0 ? kHasBody : 0);
        object->setUserIndex(slot);
        object->setUserIndex2(objectFlags);
        object->setUserIndex3(body);
        if (!p.links) p.links = std::make_unique<PairCache::Links>();
        object->setUserPointer(p.links.get());
        object->setWorldTransform(Pose(p.shape.center, p.shape.rotation));
        p.poseStale = false;
        object->setActivationState(ISLAND_SLEEPING);
        AddObject(object.get(), ProxyGroup(objectFlags, body), slot);
        p.object = std::move(object);
        FitBroadphase(p, true);
    }
    p.attached = true;
}

void PhysicsWorld::Detach(int slot) {
    ColliderProxy& p = colliders_[slot];
    if (!p.attached) return;
    if (p.object) {
        RemoveObject(p.object.get());
        p.object.reset();
    }
    if (p.body >= 0) {
        BodyProxy& b = bodies_[p.body];
        b.bound.erase(std::remove(b.bound.begin(), b.bound.end(), slot), b.bound.end());
        // And a last one leaves it.
        if (!b.dynamic && b.bound.size() == 1 && colliders_[static_cast<std::size_t>(b.bound.front())].inCompound)
            Queue(b.bound.front());
        if (p.inCompound) {
            b.members.erase(std::remove(b.members.begin(), b.members.end(), slot), b.members.end());
            b.compoundDirty = true;
            // The compound still points at the shape until it is rebuilt.
            if (p.btShape) b.retired.push_back(std::move(p.btShape));
        }
    }
    p.body = -1;
    UpdateBeside(slot);
    p.inCompound = false;
    p.attached = false;
    Hot& hot = hot_[static_cast<std::size_t>(slot)];
    if (hot.trigger) --attachedTriggers_;
    hot.attached = false;
    hot.grouped = false;
    p.childIndex = -1;
}

bool PhysicsWorld::InBodyObject(int body, bool trigger, std::size_t colliders) const {
    if (body < 0) return false;
    // A kinematic body with one collider is cheapest as that collider's own object.
    return bodies_[static_cast<std::size_t>(body)].dynamic ? !trigger : colliders >= 2;
}

void PhysicsWorld::UpdateBeside(int slot) {
    const ColliderProxy& p = colliders_[static_cast<std::size_t>(slot)];
    Who& who = who_[static_cast<std::size_t>(slot)];
    who.beside = nullptr;
    if (!p.collider || p.body < 0) return;
    const BodyProxy& b = bodies_[static_cast<std::size_t>(p.body)];
    if (!b.rb) return;
    GameObject* object = b.rb->gameObject();
    if (object != who.object) who.beside = object;
}

// ---- placement -----------------------------------------------------------------------------

void PhysicsWorld::RefreshShape(ColliderProxy& p) {
    ColliderShape shape = p.collider->WorldShape(p.settings);
    const bool rebuild = !p.btShape || !SameDimensions(shape, p.shape);
    p.shape = shape;
    const Bounds bounds = shape.bounds();
    p.minBounds = bounds.min();
    p.maxBounds = bounds.max();
    Hot& hot = hot_[static_cast<std::size_t>(&p - colliders_.data())];
    hot.center = bounds.center;
    hot.extents = bounds.extents;
    hot.alignedBox = shape.IsAlignedBox();
    if (!rebuild) return;
    auto made = MakeShape(shape);
    if (p.inCompound) {
        BodyProxy& b = bodies_[p.body];
        if (p.btShape) b.retired.push_back(std::move(p.btShape));
        b.compoundDirty = true;
    } else if (p.object) {
        p.object->setCollisionShape(made.get());
        if (btBroadphaseProxy* proxy = p.object->getBroadphaseHandle())
            world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    }
    p.btShape = std::move(made);
}

void PhysicsWorld::PlaceObject(ColliderProxy& p, Vector3 motion) {
    if (p.object) {
        // Bullet reads the placement of an object only in contacts with a dynamic body, which a
        // trigger never has (turned solid, it gets a new object): solids catch up once there is
        // a dynamic body.
        if (!p.settings.isTrigger && dynamicCount_ == 0) {
            p.poseStale = true;
            posesStale_ = true;
        } else if (!p.settings.isTrigger) {
            p.object->setWorldTransform(Pose(p.shape.center, p.shape.rotation));
            p.poseStale = false;
        }
        FitBroadphase(p, false, motion);
        return;
    }
    const btTransform pose = Pose(p.shape.center, p.shape.rotation);
    if (!p.inCompound) return;
    BodyProxy& b = bodies_[p.body];
    if (!b.dynamic) {
        // A group's children are placed in world space; its bounds are fitted at the end of the sync.
        b.refit = true;
        b.motion = motion;
        if (b.compoundDirty || !b.compound || p.childIndex < 0) return;
        if (dynamicCount_ == 0) {
            p.poseStale = true;
            posesStale_ = true;
            return;
        }
        b.compound->updateChildTransform(p.childIndex, pose, true);
        return;
    }
    if (b.compoundDirty || !b.compound || !b.body || p.childIndex < 0) return;  // rebuilt later in the sync
    const btTransform local = b.body->getWorldTransform().inverse() * pose;
    b.compound->updateChildTransform(p.childIndex, local, true);
    world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::PairOnlyWithDynamicBodies() {
    // Bullet's pairs all have a dynamic body: without one, a move needs no search for partners.
    // A new body finds what it overlaps as it joins, and every move after that searches again.
    static_cast<btDbvtBroadphase*>(broadphase_.get())->m_deferedcollide = dynamicCount_ == 0;
}

bool PhysicsWorld::IsSensor(const btCollisionObject* object) { return !HasSolid(object->getUserIndex2()); }

void PhysicsWorld::AddObject(btCollisionObject* object, int group, int mask) {
    if (!IsSensor(object)) return world_->addCollisionObject(object, group, mask);
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    object->setBroadphaseHandle(sensorPhase_->createProxy(lo, hi, object->getCollisionShape()->getShapeType(), object,
                                                          group, mask, dispatcher_.get()));
}

void PhysicsWorld::RemoveObject(btCollisionObject* object) {
    if (!IsSensor(object)) return world_->removeCollisionObject(object);
    if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) sensorPhase_->destroyProxy(proxy, dispatcher_.get());
    object->setBroadphaseHandle(nullptr);
}

void PhysicsWorld::FitBroadphase(ColliderProxy& p, bool force, Vector3 motion) {
    p.motion = motion;
    if (FitProxy(p.object.get(), p.minBounds, p.maxBounds, motion, force, p.fatMin, p.fatMax))
        NoteFit(static_cast<int>(&p - colliders_.data()), false, p.serial, motion, p.fitStep);
}

bool PhysicsWorld::FitProxy(btCollisionObject* object, const Vector3& lo, const Vector3& hi, const Vector3& motion,
                            bool force, Vector3& fatMin, Vector3& fatMax) {
    if (!force && lo.x >= fatMin.x && lo.y >= fatMin.y && lo.z >= fatMin.z && hi.x <= fatMax.x &&
        hi.y <= fatMax.y && hi.z <= fatMax.z)
        return false;
    const Vector3 room(kFatMargin, kFatMargin, kFatMargin);
    fatMin = lo - room;
    fatMax = hi + room;
    for (int i = 0; i < 3; ++i) {
        const float lead = std::clamp(motion[i] * kLeadSteps, -kMaxLead, kMaxLead);
        if (lead > 0) fatMax[i] += lead;
        else if (lead < 0) fatMin[i] += lead;
    }
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (IsSensor(object)) {
        sensorPhase_->setAabb(proxy, Bt(fatMin), Bt(fatMax), dispatcher_.get());
        return true;
    }
    pairCache_->BeginMove(proxy);
    broadphase_->setAabb(proxy, Bt(fatMin), Bt(fatMax), dispatcher_.get());
    pairCache_->EndMove();
    return true;
}

void PhysicsWorld::NoteFit(int slot, bool group, std::uint32_t serial, const Vector3& motion, std::uint32_t& fitStep) {
    fitStep = steps_;
    ++fitsThisStep_;
    if (motion.x == 0 && motion.y == 0 && motion.z == 0) return;
    fitLine_.push_back({slot, group ? 0u : serial, steps_});
}

void PhysicsWorld::SpreadRefits() {
    const int forced = fitsThisStep_;
    int budget = fitRate_ >= kSpreadFromRate ? static_cast<int>(std::ceil(fitRate_)) - forced : 0;
    while (fitLineHead_ < fitLine_.size()) {
        const FitEntry e = fitLine_[fitLineHead_];
        ColliderProxy* p = e.serial ? &colliders_[static_cast<std::size_t>(e.slot)] : nullptr;
        BodyProxy* b = e.serial ? nullptr : &bodies_[static_cast<std::size_t>(e.slot)];
        const bool current = p ? p->serial == e.serial && p->object && p->fitStep == e.step
                               : b->group && !b->members.empty() && b->fitStep == e.step;
        const std::uint32_t age = steps_ - e.step;
        if (current && age <= kForgetAge && (budget <= 0 || age < kMinEarlyAge)) break;
        ++fitLineHead_;
        if (!current || age > kForgetAge) continue;
        --budget;
        if (p) FitBroadphase(*p, true, p->motion);
        else FitGroup(*b, true);
    }
    // The line is read from its head; what lies before it goes once it is half the line.
    if (fitLineHead_ > 64 && fitLineHead_ * 2 > fitLine_.size()) {
        fitLine_.erase(fitLine_.begin(), fitLine_.begin() + static_cast<std::ptrdiff_t>(fitLineHead_));
        fitLineHead_ = 0;
    }
    // Only the refits the moves forced count: early ones that preempt forced ones lower the
    // average, and so their own budget, rather than feeding it.
    fitRate_ += (static_cast<float>(forced) - fitRate_) * kRateWeight;
    refitsLastStep_ = fitsThisStep_;
    fitsThisStep_ = 0;
    ++steps_;
}

void PhysicsWorld::RefreshStalePoses() {
    posesStale_ = false;
    for (auto& p : colliders_) {
        if (!p.poseStale) continue;
        p.poseStale = false;
        if (p.object) {
            p.object->setWorldTransform(Pose(p.shape.center, p.shape.rotation));
        } else if (p.inCompound && p.childIndex >= 0) {
            BodyProxy& b = bodies_[static_cast<std::size_t>(p.body)];
            if (!b.dynamic && b.compound && !b.compoundDirty)
                b.compound->updateChildTransform(p.childIndex, Pose(p.shape.center, p.shape.rotation), true);
        }
    }
}

void PhysicsWorld::BuildBody(int slot) {
    BodyProxy& b = bodies_[slot];
    b.dynamic = !b.rb->isKinematic;
    b.massSeen = b.dragSeen = b.angularDragSeen = b.stepSeen = -1;
    b.constraintsSeen = b.useGravitySeen = -1;
    if (!b.dynamic) return;
    b.emptyShape = std::make_unique<btEmptyShape>();
    b.compound = std::make_unique<btCompoundShape>();
    const float mass = std::max(b.rb->mass, kMinMass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.emptyShape.get(), btVector3(1, 1, 1) * mass * 0.1f);
    b.body = std::make_unique<btRigidBody>(info);
    const btTransform pose = Pose(b.transform);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setUserIndex(slot);
    b.body->setUserIndex2(kDynamic | kHasBody | kCompound | kHollow);
    b.body->setUserIndex3(slot);
    b.links = std::make_unique<PairCache::Links>();
    b.body->setUserPointer(b.links.get());
    Rigidbody::Pending& pending = b.rb->pending();
    b.body->setLinearVelocity(Bt(pending.velocity));
    b.body->setAngularVelocity(Bt(pending.angularVelocity));
    b.body->applyCentralForce(Bt(pending.force));
    b.body->applyTorque(Bt(pending.torque));
    pending.force = pending.torque = Vector3::zero();
    b.body->forceActivationState(pending.sleep ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    world_->addRigidBody(b.body.get(), ProxyGroup(b.body->getUserIndex2(), slot), slot);
    b.compoundDirty = true;
    ++dynamicCount_;
    PairOnlyWithDynamicBodies();
}

void PhysicsWorld::TearDownBody(int slot) {
    BodyProxy& b = bodies_[slot];
    const std::vector<int> bound = b.bound;
    for (int c : bound) {
        Detach(c);
        if (colliders_[c].collider) Queue(c);
    }
    if (b.body) {
        if (b.rb) {
            // Kept so the object carries on at the same speed if it turns dynamic again.
            b.rb->pending().velocity = Vl(b.body->getLinearVelocity());
            b.rb->pending().angularVelocity = Vl(b.body->getAngularVelocity());
        }
        world_->removeRigidBody(b.body.get());
        b.body.reset();
        --dynamicCount_;
        PairOnlyWithDynamicBodies();
    }
    if (b.group) {
        RemoveObject(b.group.get());
        b.group.reset();
    }
    b.solids.clear();
    b.refit = false;
    b.compound.reset();
    b.emptyShape.reset();
    b.retired.clear();
    b.members.clear();
    b.compoundDirty = false;
}

void PhysicsWorld::UpdateMass(BodyProxy& b) {
    const float mass = std::max(b.rb->mass, kMinMass);
    btVector3 inertia(1, 1, 1);
    if (b.members.empty()) inertia *= mass * 0.1f;
    else b.compound->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
    b.massSeen = b.rb->mass;
}

void PhysicsWorld::RebuildCompound(int slot) {
    BodyProxy& b = bodies_[slot];
    b.compoundDirty = false;
    if (!b.dynamic) return RebuildGroup(slot);
    if (!b.body) return;
    b.solids = b.members;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    const btTransform inverse = b.body->getWorldTransform().inverse();
    for (std::size_t k = 0; k < b.members.size(); ++k) {
        ColliderProxy& p = colliders_[b.members[k]];
        compound->addChildShape(inverse * Pose(p.shape.center, p.shape.rotation), p.btShape.get());
        p.childIndex = static_cast<int>(k);
    }
    const bool hollow = b.members.empty();
    world_->removeRigidBody(b.body.get());
    b.body->setCollisionShape(hollow ? static_cast<btCollisionShape*>(b.emptyShape.get()) : compound.get());
    b.compound = std::move(compound);
    b.retired.clear();
    b.body->setUserIndex2(kDynamic | kHasBody | kCompound | (hollow ? kHollow : 0));
    UpdateMass(b);
    world_->addRigidBody(b.body.get(), ProxyGroup(b.body->getUserIndex2(), slot), slot);
}

void PhysicsWorld::RebuildGroup(int slot) {
    BodyProxy& b = bodies_[static_cast<std::size_t>(slot)];
    if (b.group) {
        RemoveObject(b.group.get());
        b.group.reset();
    }
    // The old compound points at the retired shapes: it goes first.
    b.compound.reset();
    b.retired.clear();
    b.solids.clear();
    b.refit = false;
    if (b.members.empty()) return;
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
    bool trigger = false;
    for (int m : b.members) {
        ColliderProxy& p = colliders_[static_cast<std::size_t>(m)];
        p.childIndex = -1;
        if (p.settings.isTrigger) {
            trigger = true;
            continue;
        }
        p.childIndex = static_cast<int>(b.solids.size());
        compound->addChildShape(Pose(p.shape.center, p.shape.rotation), p.btShape.get());
        p.poseStale = false;
        b.solids.push_back(m);
    }
    const bool noSolid = b.solids.empty();
    if (!b.emptyShape) b.emptyShape = std::make_unique<btEmptyShape>();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(noSolid ? static_cast<btCollisionShape*>(b.emptyShape.get()) : compound.get());
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              (noSolid ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    const int objectFlags = kHasBody | kCompound | kGroup | (trigger ? kTrigger : 0) | (noSolid ? kNoSolid : 0);
    object->setUserIndex(slot);
    object->setUserIndex2(objectFlags);
    object->setUserIndex3(slot);
    if (!b.links) b.links = std::make_unique<PairCache::Links>();
    object->setUserPointer(b.links.get());
    object->setWorldTransform(btTransform::getIdentity());
    object->setActivationState(ISLAND_SLEEPING);
    AddObject(object.get(), ProxyGroup(objectFlags, slot), slot);
    b.group = std::move(object);
    b.compound = std::move(compound);
    FitGroup(b, true);
}

void PhysicsWorld::FitGroup(BodyProxy& b, bool force) {
    b.refit = false;
    if (!b.group || b.members.empty()) return;
    const Hot& first = hot_[static_cast<std::size_t>(b.members.front())];
    Vector3 lo = first.center - first.extents, hi = first.center + first.extents;
    for (int m : b.members) {
        const Hot& h = hot_[static_cast<std::size_t>(m)];
        lo = Vector3::Min(lo, h.center - h.extents);
        hi = Vector3::Max(hi, h.center + h.extents);
    }
    const int slot = static_cast<int>(&b - bodies_.data());
    if (FitProxy(b.group.get(), lo, hi, b.motion, force, b.fatMin, b.fatMax)) NoteFit(slot, true, 0, b.motion, b.fitStep);
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    if (rb->mass != b.massSeen) UpdateMass(b);
    if (rb->drag != b.dragSeen || rb->angularDrag != b.angularDragSeen || lastStep_ != b.stepSeen) {
        body->setDamping(ToDamping(rb->drag, lastStep_), ToDamping(rb->angularDrag, lastStep_));
        b.dragSeen = rb->drag;
        b.angularDragSeen = rb->angularDrag;
        b.stepSeen = lastStep_;
    }
    if (rb->constraints != b.constraintsSeen) {
        const int c = rb->constraints;
        body->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                        c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                        c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        body->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                         c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                         c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
        b.constraintsSeen = c;
    }
    if (rb->constraints != 0) {
        // Bullet's factors only scale what the solver adds; a frozen axis must not keep a speed either.
        body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
        body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    }
    if (static_cast<int>(rb->useGravity) != b.useGravitySeen) {
        body->setGravity(rb->useGravity ? Bt(gravity_) : btVector3(0, 0, 0));
        b.useGravitySeen = rb->useGravity;
    }
}

void PhysicsWorld::Teleport(BodyProxy& b) {
    const btTransform pose = Pose(b.transform);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::Sync() {
    // New bodies first, so the colliders they gather can join them.
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        const int slot = pendingBodies_[i];
        BodyProxy& b = bodies_[slot];
        if (b.dead || !b.rb) continue;
        BuildBody(slot);
        for (Collider* c : b.rb->gameObject()->GetComponentsInChildren<Collider>())
            if (c->physicsWorld == this) Queue(c->physicsSlot);
    }
    pendingBodies_.clear();
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
            if (!bodies_[slot].dead) continue;
            TearDownBody(static_cast<int>(slot));
            bodies_[slot] = BodyProxy{};
            freeBodies_.push_back(static_cast<int>(slot));
        }
    }
    for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyProxy& b = bodies_[slot];
        if (!b.rb) continue;
        if (b.rb->isKinematic == b.dynamic) {
            TearDownBody(static_cast<int>(slot));
            BuildBody(static_cast<int>(slot));
        }
        if (!b.body) continue;
        ApplyBodySettings(b);
        if (b.transform->hasChanged) Teleport(b);
    }
    changed_.clear();
    for (std::size_t slot = 0; slot < colliders_.size(); ++slot) {
        ColliderProxy& p = colliders_[slot];
        if (!p.collider) continue;
        const bool moved = p.transform->hasChanged;
        if (moved) changed_.push_back(p.transform);
        if (!p.attached) continue;
        const Collider::Settings settings = p.collider->settings();
        const bool edited = !(settings == p.settings);
        if (!edited && !moved) continue;
        if (settings.isTrigger != p.settings.isTrigger ||
            (moved && (p.transform->parent() != p.parentSeen || p.transform->root() != p.rootSeen))) {
            Queue(static_cast<int>(slot));
            continue;
        }
        p.settings = settings;
        const Vector3 before = p.shape.center;
        RefreshShape(p);
        PlaceObject(p, p.shape.center - before);
    }
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const int slot = queue_[i];
        colliders_[slot].queued = false;
        Rebind(slot);
    }
    queue_.clear();
    // Only what has moved needs its mark cleared; a transform can carry several colliders.
    for (Transform* t : changed_) t->hasChanged = false;
    for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyProxy& b = bodies_[slot];
        if (b.compoundDirty) RebuildCompound(static_cast<int>(slot));
        else if (b.refit) FitGroup(b, false);
        if (b.rb && b.transform->hasChanged) b.transform->hasChanged = false;
    }
}

void PhysicsWorld::PullBack(int slot) {
    BodyProxy& b = bodies_[slot];
    const btTransform& pose = b.body->getWorldTransform();
    b.transform->SetPositionAndRotation(Vl(pose.getOrigin()), Vl(pose.getRotation()));
    b.transform->hasChanged = false;
    for (int c : b.bound) {
        ColliderProxy& p = colliders_[c];
        const Vector3 before = p.shape.center;
        RefreshShape(p);
        if (p.object) PlaceObject(p, p.shape.center - before);
        p.transform->hasChanged = false;
    }
    world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::Step(float step) {
    lastStep_ = step;
    for (auto& b : bodies_) {
        if (!b.rb) continue;
        Rigidbody::Pending& pending = b.rb->pending();
        if (pending.hasMovePosition) b.transform->SetPosition(pending.movePosition);
        if (pending.hasMoveRotation) b.transform->SetRotation(pending.moveRotation);
        pending.hasMovePosition = pending.hasMoveRotation = false;
    }
    Sync();
    if (dynamicCount_ > 0) {
        if (posesStale_) RefreshStalePoses();
        world_->stepSimulation(step, 0, step);
        for (std::size_t slot = 0; slot < bodies_.size(); ++slot)
            if (bodies_[slot].rb && bodies_[slot].body) PullBack(static_cast<int>(slot));
    }
    SpreadRefits();
    if (dynamicCount_ > 0) world_->computeOverlappingPairs();
}

// ---- pairs ---------------------------------------------------------------------------------

template <class Fn>
void PhysicsWorld::ForEachCollider(const btCollisionObject* object, Fn&& fn) const {
    if (object->getUserIndex2() & kCompound) {
        for (int slot : bodies_[object->getUserIndex()].members) fn(slot);
    } else {
        fn(object->getUserIndex());
    }
}

// Inlined: it runs for every pair the sweep meets.
[[gnu::always_inline]] inline bool PhysicsWorld::SweepTouching(const Vector3& ca, const Vector3& ea, std::uint32_t ta, int sa, const Vector3& cb,
                                 const Vector3& eb, std::uint32_t tb, int sb) const {
    if (!SweepPairReports(ta, tb)) return false;
    if (ta & tb & kSweepAlignedBox) return ColliderShape::AlignedBoxesOverlap(ca, ea, cb, eb);
    return std::fabs(ca.y - cb.y) <= ea.y + eb.y && std::fabs(ca.x - cb.x) <= ea.x + eb.x &&
           std::fabs(ca.z - cb.z) <= ea.z + eb.z &&
           ColliderShape::Overlap(colliders_[static_cast<std::size_t>(sa)].shape,
                                  colliders_[static_cast<std::size_t>(sb)].shape);
}

void PhysicsWorld::CollectTriggerTouches(std::vector<TouchTracker::Pair>& out) {
    if (attachedTriggers_ == 0) {
        // No sweep: the places that joined meanwhile are found by a full look next time.
        sweepJoined_.clear();
        sweepLooksEverywhere_ = true;
        return;
    }
    // The sweep's boxes: one per collider (even places) except the colliders of a kinematic
    // body's group, which share one box around them all (odd places): a unit and its sensors
    // are one box to sweep, not several boxes on the same spot that all meet each neighbour.
    // A group's box holds where its colliders begin in `groupMembers_` as its serial.
    const std::size_t places = 2 * std::max(hot_.size(), bodies_.size());
    // Each collider is in one group at most.
    if (groupMembers_.size() < hot_.size()) groupMembers_.resize(hot_.size());
    std::size_t rowEnd = 0;
    auto fill = [this, &rowEnd](int place, BoundsSweep::Box& box) {
        const auto index = static_cast<std::size_t>(place >> 1);
        Vector3 center, extents;
        if (place & 1) {
            if (index >= bodies_.size()) return false;
            const BodyProxy& b = bodies_[index];
            if (b.dynamic || b.members.empty()) return false;
            box.serial = static_cast<std::uint32_t>(rowEnd);
            const Hot& first = hot_[static_cast<std::size_t>(b.members.front())];
            Vector3 lo = first.center - first.extents, hi = first.center + first.extents;
            bool trigger = false;
            for (int m : b.members) {
                const Hot& h = hot_[static_cast<std::size_t>(m)];
                lo = Vector3::Min(lo, h.center - h.extents);
                hi = Vector3::Max(hi, h.center + h.extents);
                trigger = trigger || h.trigger;
                // Field by field: a whole record put together first would go through the stack.
                SweepMember& row = groupMembers_[rowEnd++];
                row.center = h.center;
                row.extents = h.extents;
                row.serial = h.serial;
                row.slot = m;
                row.tag = SweepTagOf(h.trigger, h.alignedBox, h.body);
                row.last = false;
            }
            groupMembers_[rowEnd - 1].last = true;
            center = (lo + hi) * 0.5f;
            extents = (hi - lo) * 0.5f;
            box.tag = SweepTagOf(trigger, false, static_cast<int>(index));
        } else {
            if (index >= hot_.size()) return false;
            const Hot& h = hot_[index];
            if (!h.attached || h.grouped) return false;
            center = h.center;
            extents = h.extents;
            box.serial = h.serial;
            box.tag = SweepTagOf(h.trigger, h.alignedBox, h.body);
        }
        box.center[0] = center.x, box.center[1] = center.y, box.center[2] = center.z;
        box.extents[0] = extents.x, box.extents[1] = extents.y, box.extents[2] = extents.z;
        box.slot = place;
        return true;
    };
    if (sweepLooksEverywhere_) sweep_.Refresh(places, fill);
    else sweep_.Refresh(places, sweepJoined_, fill);
    sweepLooksEverywhere_ = false;
    sweepJoined_.clear();
    auto single = [](const BoundsSweep::Box& box) {
        return SweepMember{Vector3(box.center[0], box.center[1], box.center[2]),
                           Vector3(box.extents[0], box.extents[1], box.extents[2]), box.serial, box.slot >> 1, box.tag,
                           true};
    };
    sweep_.ForEachOverlap([&](const BoundsSweep::Box& a, const BoundsSweep::Box& b) {
        if (!SweepPairReports(a.tag, b.tag)) return;
        if (!((a.slot | b.slot) & 1)) {
            const Vector3 ca(a.center[0], a.center[1], a.center[2]), ea(a.extents[0], a.extents[1], a.extents[2]);
            const Vector3 cb(b.center[0], b.center[1], b.center[2]), eb(b.extents[0], b.extents[1], b.extents[2]);
            if (SweepTouching(ca, ea, a.tag, a.slot >> 1, cb, eb, b.tag, b.slot >> 1))
                out.push_back(TouchTracker::MakePair(a.slot >> 1, a.serial, b.slot >> 1, b.serial));
            return;
        }
        const SweepMember ownA = single(a), ownB = single(b);
        const SweepMember* first = (a.slot & 1) ? &groupMembers_[a.serial] : &ownA;
        const SweepMember* second = (b.slot & 1) ? &groupMembers_[b.serial] : &ownB;
        for (const SweepMember* i = first;; ++i) {
            for (const SweepMember* j = second;; ++j) {
                if (SweepTouching(i->center, i->extents, i->tag, i->slot, j->center, j->extents, j->tag, j->slot)) out.push_back(TouchTracker::MakePair(i->slot, i->serial, j->slot, j->serial));
                if (j->last) break;
            }
            if (i->last) break;
        }
    });
}

void PhysicsWorld::CollectCollisionTouches(std::vector<TouchTracker::Pair>& out) const {
    if (dynamicCount_ == 0) return;
    auto slotOf = [this](const btCollisionObject* object, int child) {
        if (!(object->getUserIndex2() & kCompound)) return object->getUserIndex();
        const int body = object->getUserIndex();
        const auto& members = bodies_[static_cast<std::size_t>(body)].solids;
        if (members.empty()) return -1;
        const int slot = child >= 0 && child < static_cast<int>(members.size()) ? members[child] : members.front();
        // A child that left the body since the step (a receiver may take it out) counts no more.
        const ColliderProxy& p = colliders_[static_cast<std::size_t>(slot)];
        return p.collider && p.inCompound && p.body == body ? slot : -1;
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            if (point.getDistance() > kContactDistance) continue;
            const int sa = slotOf(m->getBody0(), point.m_index0);
            const int sb = slotOf(m->getBody1(), point.m_index1);
            if (sa < 0 || sb < 0 || sa == sb) continue;
            out.push_back(TouchTracker::MakePair(sa, colliders_[sa].serial, sb, colliders_[sb].serial));
        }
    }
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::LayerAllowed(const ColliderProxy& p, int layerMask) const {
    const int layer = p.collider->gameObject()->layer;
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                           std::vector<RaycastHit>* all) {
    Sync();
    if (direction.sqrMagnitude() < 0.25f || !(maxDistance >= 0)) return false;
    const float length = std::min(maxDistance, kUnboundedLength);
    bool found = false;
    RaycastHit best;
    best.distance = Mathf::Infinity;
    auto visit = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](int slot) {
            const ColliderProxy& p = colliders_[slot];
            if (!LayerAllowed(p, layerMask)) return;
            float distance = 0;
            Vector3 normal;
            if (!p.shape.Raycast(origin, direction, length, distance, normal)) return;
            RaycastHit h{origin + direction * distance, normal, distance, p.collider};
            found = true;
            if (all) all->push_back(h);
            else if (distance < best.distance) best = h;
        });
    };
    RayVisitor<decltype(visit)> visitor(visit, direction, length);
    broadphase_->rayTest(Bt(origin), Bt(origin + direction * length), visitor);
    sensorPhase_->rayTest(Bt(origin), Bt(origin + direction * length), visitor);
    if (found && hit) *hit = best;
    return found;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                              RaycastHit& hit) {
    Sync();
    if (direction.sqrMagnitude() < 0.25f || !(maxDistance >= 0)) return false;
    radius = std::max(radius, 0.0f);
    const float length = std::min(maxDistance, kUnboundedLength);
    bool found = false;
    hit.distance = Mathf::Infinity;
    auto visit = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](int slot) {
            const ColliderProxy& p = colliders_[slot];
            if (!LayerAllowed(p, layerMask)) return;
            float distance = 0;
            Vector3 point, normal;
            if (!p.shape.SphereCast(origin, radius, direction, length, distance, point, normal)) return;
            if (distance >= hit.distance) return;
            hit = RaycastHit{point, normal, distance, p.collider};
            found = true;
        });
    };
    RayVisitor<decltype(visit)> visitor(visit, direction, length);
    for (btBroadphaseInterface* phase : {broadphase_.get(), static_cast<btBroadphaseInterface*>(sensorPhase_.get())})
        phase->rayTest(Bt(origin), Bt(origin + direction * length), visitor, btVector3(-radius, -radius, -radius),
                       btVector3(radius, radius, radius));
    return found;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out) {
    Sync();
    auto visit = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](int slot) {
            const ColliderProxy& p = colliders_[slot];
            if (LayerAllowed(p, layerMask) && p.shape.OverlapsSphere(center, radius)) out.push_back(p.collider);
        });
    };
    AabbVisitor<decltype(visit)> visitor(visit);
    for (btBroadphaseInterface* phase : {broadphase_.get(), static_cast<btBroadphaseInterface*>(sensorPhase_.get())})
        phase->aabbTest(Bt(center - Vector3(radius, radius, radius)), Bt(center + Vector3(radius, radius, radius)),
                        visitor);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(Bt(g));
    for (auto& b : bodies_) b.useGravitySeen = -1;
}
