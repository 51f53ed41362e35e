#pragma once
#include <memory>
#include <vector>

#include "platform/math/Random.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/time/EngineSystem.hpp"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btSequentialImpulseConstraintSolver;
class btSoftBody;
class btSoftBodyRigidBodyCollisionConfiguration;
class btSoftRigidDynamicsWorld;
class Cloth;
class Mesh;

// Simulates the cloths, each a Bullet soft body, in a world of their own stepped with the
// physics step: the cloths hang from their pinned vertices and do not meet the colliders.
class SoftBodySystem : public EngineSystem {
public:
    SoftBodySystem();
    ~SoftBodySystem() override;
    SoftBodySystem(const SoftBodySystem&) = delete;
    SoftBodySystem& operator=(const SoftBodySystem&) = delete;

    static SoftBodySystem* Find();

    void Add(Cloth* cloth);
    void Remove(Cloth* cloth);
    // The simulated vertices in the cloth's object space; false before its first step.
    bool LocalVertices(const Cloth* cloth, std::vector<Vector3>& out) const;

    void FixedStep(float step) override;

private:
    struct Entry {
        Cloth* cloth = nullptr;
        std::unique_ptr<btSoftBody> body;
        std::shared_ptr<Mesh> drawn;
        std::vector<Vector3> targets;  // where the mesh put each vertex at the last step
        std::vector<bool> pinned;
        Random random{1};  // the engine's generator: the same flutter on every standard library
        float stretchSeen = -1, bendSeen = -1;
        bool failed = false;
    };

    bool Build(Entry& e);
    void Prepare(Entry& e, float step);
    void Finish(Entry& e);
    const Entry* Lookup(const Cloth* cloth) const;

    std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btSoftRigidDynamicsWorld> world_;
    std::vector<std::unique_ptr<Entry>> entries_;
};
