/*
 * Simulates the registered cloths in a Bullet soft body world of their own. Add only records a
 * cloth; the first FixedStep builds its body from the rest shape. Each step then runs Prepare on
 * the cloths with a body, advances the shared world once, and runs Finish to enforce distance
 * limits and update the drawn mesh. Nodes and targets are in world space, mesh vertices in the
 * object's space. The targets Prepare stores serve Finish in the same step and measure the
 * object's movement in the next.
 */
#include "platform/physics/cloth/SoftBodySystem.hpp"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/cloth/Cloth.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Vl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

constexpr int kSolverIterations = 8;
// Bullet divides by a link's stiffness; zero would leave the link without a defined strength.
constexpr float kMinStiffness = 1e-4f;

float Stiffness(float value) { return std::clamp(value, kMinStiffness, 1.0f); }
}  // namespace

SoftBodySystem::SoftBodySystem()
    : config_(std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btSoftRigidDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get())) {
    // Each cloth adds its own gravity, as its useGravity says.
    world_->setGravity(btVector3(0, 0, 0));
    // Soft bodies take gravity from the world info, which setGravity leaves alone. Its Bullet
    // default would be added on top of the gravity Prepare applies.
    world_->getWorldInfo().m_gravity.setZero();
}

// Clearing the back pointers keeps cloths that outlive the system from calling Remove on it later.
// Bodies leave the world before they are freed, as it holds plain pointers to them.
SoftBodySystem::~SoftBodySystem() {
    for (auto& e : entries_) {
        if (e->body) world_->removeSoftBody(e->body.get());
        e->cloth->softBodySystem = nullptr;
    }
    entries_.clear();
}

SoftBodySystem* SoftBodySystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<SoftBodySystem>();
}

void SoftBodySystem::Add(Cloth* cloth) {
    if (cloth->softBodySystem) return;
    cloth->softBodySystem = this;
    auto e = std::make_unique<Entry>();
    e->cloth = cloth;
    entries_.push_back(std::move(e));
}

void SoftBodySystem::Remove(Cloth* cloth) {
    if (cloth->softBodySystem != this) return;
    cloth->softBodySystem = nullptr;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->cloth != cloth) continue;
        if (entries_[i]->body) world_->removeSoftBody(entries_[i]->body.get());
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

const SoftBodySystem::Entry* SoftBodySystem::Lookup(const Cloth* cloth) const {
    for (const auto& e : entries_)
        if (e->cloth == cloth) return e.get();
    return nullptr;
}

// Returns false and leaves the output untouched until the cloth's body has been built.
bool SoftBodySystem::LocalVertices(const Cloth* cloth, std::vector<Vector3>& out) const {
    const Entry* e = Lookup(cloth);
    if (!e || !e->body) return false;
    const Transform* t = cloth->transform();
    out.clear();
    out.reserve(static_cast<std::size_t>(e->body->m_nodes.size()));
    for (int i = 0; i < e->body->m_nodes.size(); ++i)
        out.push_back(t->InverseTransformPoint(Vl(e->body->m_nodes[i].m_x)));
    return true;
}

bool SoftBodySystem::Build(Entry& e) {
    Cloth& cloth = *e.cloth;
    const std::vector<Vector3>& rest = cloth.restVertices();
    MeshFilter* filter = cloth.GetComponent<MeshFilter>();
    if (rest.empty() || !filter || !filter->mesh) {
        // Remembered so that FixedStep does not try again on every step.
        e.failed = true;
        return false;
    }
    const Transform* t = cloth.transform();
    const int n = static_cast<int>(rest.size());
    std::vector<btVector3> x;
    x.reserve(rest.size());
    for (const Vector3& v : rest) {
        e.targets.push_back(t->TransformPoint(v));
        x.push_back(Bt(e.targets.back()));
    }
    // The whole cloth weighs 1 whatever its vertex count, so each node's inverse mass is n, the
    // value Prepare restores when a node is unpinned.
    const std::vector<btScalar> masses(rest.size(), 1.0f / static_cast<float>(n));
    e.body = std::make_unique<btSoftBody>(&world_->getWorldInfo(), n, x.data(), masses.data());
    e.pinned.assign(rest.size(), false);

    const std::vector<std::uint32_t>& indices = filter->mesh->indices;
    std::set<std::pair<int, int>> edges;
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        const int tri[3] = {static_cast<int>(indices[k]), static_cast<int>(indices[k + 1]),
                            static_cast<int>(indices[k + 2])};
        // The mesh may no longer be the one the rest shape was read from, so indices beyond the
        // nodes are skipped.
        if (std::any_of(tri, tri + 3, [n](int v) { return v >= n; })) continue;
        for (int s = 0; s < 3; ++s) {
            const int a = std::min(tri[s], tri[(s + 1) % 3]), b = std::max(tri[s], tri[(s + 1) % 3]);
            // Ordering the ends lets the set recognise an edge shared by two triangles. A quad's
            // two triangles list 6 edges but give 5 links; a doubled link would be solved twice.
            if (a != b && edges.insert({a, b}).second) e.body->appendLink(a, b);
        }
        e.body->appendFace(tri[0], tri[1], tri[2]);
    }
    btSoftBody::Material* bending = e.body->appendMaterial();
    bending->m_kLST = Stiffness(cloth.bendingStiffness);
    // Joins nodes that are two links apart, so folding the cloth stretches these extra links. They
    // use the second material, which Prepare adjusts separately from the first.
    if (!edges.empty()) e.body->generateBendingConstraints(2, bending);
    e.body->m_cfg.piterations = kSolverIterations;
    world_->addSoftBody(e.body.get());

    // The drawn mesh follows the simulation; a shared one stays as it is for its other users.
    filter->mesh = std::make_shared<Mesh>(*filter->mesh);
    e.drawn = filter->mesh;
    return true;
}

void SoftBodySystem::Prepare(Entry& e, float step) {
    (void)step;
    Cloth& cloth = *e.cloth;
    const Transform* t = cloth.transform();
    const std::vector<Vector3>& rest = cloth.restVertices();
    const std::vector<ClothSkinningCoefficient>& coefficients = cloth.coefficientsView();
    btSoftBody& body = *e.body;
    const int n = std::min(body.m_nodes.size(), static_cast<int>(rest.size()));
    const float inverseMass = static_cast<float>(body.m_nodes.size());

    Vector3 acceleration = cloth.externalAcceleration;
    if (cloth.useGravity) {
        PhysicsSystem* physics = PhysicsSystem::Find();
        acceleration += physics ? physics->world().gravity() : Vector3(0, -9.81f, 0);
    }
    // The share of the object's movement given directly to free nodes. With a scale of 0.25 and a
    // move of 0.2, nodes shift by 0.15 and the links and limits must pull in the rest.
    const float carried = 1.0f - std::clamp(cloth.worldVelocityScale, 0.0f, 1.0f);
    const Vector3 r = cloth.randomAcceleration;
    const bool random = r.x != 0 || r.y != 0 || r.z != 0;

    bool massesChanged = false;
    for (int i = 0; i < n; ++i) {
        btSoftBody::Node& node = body.m_nodes[i];
        const Vector3 target = t->TransformPoint(rest[static_cast<std::size_t>(i)]);
        const bool pin = coefficients[static_cast<std::size_t>(i)].maxDistance <= 0;
        if (pin != e.pinned[static_cast<std::size_t>(i)]) {
            e.pinned[static_cast<std::size_t>(i)] = pin;
            // Bullet treats an inverse mass of 0 as immovable, so links cannot drag a pinned node
            // off its target.
            node.m_im = pin ? 0 : inverseMass;
            massesChanged = true;
        }
        if (pin) {
            // Current and previous position are set together, and velocity and force cleared, so
            // no earlier motion survives in a pinned node.
            node.m_x = node.m_q = Bt(target);
            node.m_v.setZero();
            node.m_f.setZero();
        } else {
            node.m_x += Bt((target - e.targets[static_cast<std::size_t>(i)]) * carried);
            Vector3 a = acceleration;
            if (random) {
                // One draw per statement: the order of a call's arguments differs between compilers.
                const float z = e.random.NextFloat(-1, 1);
                const float y = e.random.NextFloat(-1, 1);
                const float x = e.random.NextFloat(-1, 1);
                a += Vector3(r.x * x, r.y * y, r.z * z);
            }
            // Force is mass times acceleration: with 100 nodes, each of mass 0.01, an acceleration
            // of 9.81 needs a force of 0.0981.
            node.m_f += Bt(a / inverseMass);
        }
        e.targets[static_cast<std::size_t>(i)] = target;
    }
    if (cloth.stretchingStiffness != e.stretchSeen || cloth.bendingStiffness != e.bendSeen) {
        body.m_materials[0]->m_kLST = Stiffness(cloth.stretchingStiffness);
        if (body.m_materials.size() > 1) body.m_materials[1]->m_kLST = Stiffness(cloth.bendingStiffness);
        e.stretchSeen = cloth.stretchingStiffness;
        e.bendSeen = cloth.bendingStiffness;
        massesChanged = true;
    }
    // Each link caches a value made from its ends' inverse masses and its material's stiffness.
    // Without this call, pinning or a new stiffness would not reach the solver correctly.
    if (massesChanged) body.updateLinkConstants();
    body.m_cfg.kDP = std::clamp(cloth.damping, 0.0f, 1.0f);
}

void SoftBodySystem::Finish(Entry& e) {
    const Cloth& cloth = *e.cloth;
    const std::vector<ClothSkinningCoefficient>& coefficients = cloth.coefficientsView();
    btSoftBody& body = *e.body;
    const int n = std::min(body.m_nodes.size(), static_cast<int>(coefficients.size()));
    for (int i = 0; i < n; ++i) {
        const float limit = coefficients[static_cast<std::size_t>(i)].maxDistance;
        // Pinned nodes were already placed by Prepare. Skipping them also means that any distance
        // past the limit below is above zero and can be divided by.
        if (limit <= 0) continue;
        btSoftBody::Node& node = body.m_nodes[i];
        const btVector3 target = Bt(e.targets[static_cast<std::size_t>(i)]);
        const btVector3 away = node.m_x - target;
        const float distance = away.length();
        if (distance <= limit) continue;
        const btVector3 outward = away / distance;
        // Pulls the node back onto the sphere around its target: with limit 0.5, a node 2 away
        // ends 0.5 away in the same direction. Only the outward part of its velocity is removed,
        // so it can still slide along the sphere or fall back inward.
        node.m_x = target + outward * limit;
        const float outwardSpeed = node.m_v.dot(outward);
        if (outwardSpeed > 0) node.m_v -= outward * outwardSpeed;
    }
    // Nodes map to vertices by index, so a drawn mesh with another vertex count is left alone.
    if (e.drawn && static_cast<int>(e.drawn->vertices.size()) == body.m_nodes.size()) {
        const Transform* t = cloth.transform();
        for (int i = 0; i < body.m_nodes.size(); ++i)
            e.drawn->vertices[static_cast<std::size_t>(i)] = t->InverseTransformPoint(Vl(body.m_nodes[i].m_x));
        e.drawn->RecalculateNormals();
        e.drawn->RecalculateBounds();
    }
}

void SoftBodySystem::FixedStep(float step) {
    bool any = false;
    for (auto& e : entries_) {
        if (!e->body && !e->failed) Build(*e);
        if (!e->body) continue;
        Prepare(*e, step);
        any = true;
    }
    if (!any) return;
    // With zero substeps, Bullet advances once by exactly this step instead of dividing time
    // itself, so one Prepare and one Finish enclose each advance.
    world_->stepSimulation(step, 0, step);
    for (auto& e : entries_)
        if (e->body) Finish(*e);
}
