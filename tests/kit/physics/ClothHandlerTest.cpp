/*
 * Checks how the handler pins cloth vertices by their height, sets the cloth's material values and
 * restores earlier constraints. A vertex counts as pinned when its maxDistance is 0. Make builds a
 * mesh with one vertex for each height, and Limits reads the constraints back in the same order,
 * so an expected list lines up with the heights passed in. The Stiffen routines are coroutines and
 * need frames to finish, while the Apply calls take effect at once.
 */
#include <gtest/gtest.h>

#include "kit/physics/ClothHandler.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
// A cloth whose vertices stand at the given heights (x = the index), on an object with a box
// collider `height` units high. The cloth is left without forces so the heights stay as given.
struct ClothHandlers : ::testing::Test {
    Engine engine;
    GameObject* object = nullptr;
    Cloth* cloth = nullptr;
    ClothHandler* handler = nullptr;

    // Mesh and collider are added before the cloth and the handler, so both are in place when
    // those two first run.
    void Make(const std::vector<float>& heights, float height = 2.0f) {
        engine.NewScene("Test");
        object = GameObject::Create("Curtain");
        auto mesh = std::make_shared<Mesh>("Points");
        for (std::size_t i = 0; i < heights.size(); ++i)
            mesh->vertices.emplace_back(static_cast<float>(i), heights[i], 0.0f);
        object->AddComponent<MeshFilter>()->mesh = mesh;
        object->AddComponent<BoxCollider>()->size = Vector3(1, height, 1);
        cloth = object->AddComponent<Cloth>();
        cloth->useGravity = false;
        handler = object->AddComponent<ClothHandler>();
    }
    std::vector<float> Limits() const {
        std::vector<float> out;
        for (const ClothSkinningCoefficient& c : cloth->coefficients()) out.push_back(c.maxDistance);
        return out;
    }
    int Pinned() const {
        int n = 0;
        for (float limit : Limits()) n += limit == 0;
        return n;
    }
};

// The largest float stands for a vertex with no limit on its movement.
constexpr float kFree = std::numeric_limits<float>::max();
}  // namespace

TEST_F(ClothHandlers, ApplyCutPinsByTheSizeOfY) {
    Make({-0.5f, 0.99f, 1.0f, -1.5f, -1.0f});
    handler->ApplyCut();
    // The sign is ignored and the limit is strict: 0.99 and -0.5 are pinned, while 1.0 and -1.0
    // stay free.
    EXPECT_EQ(Limits(), (std::vector<float>{0, 0, kFree, kFree, kFree}));
    EXPECT_EQ(cloth->bendingStiffness, 0);
    EXPECT_EQ(cloth->worldAccelerationScale, 1);
    EXPECT_EQ(cloth->worldVelocityScale, 1);
}

TEST_F(ClothHandlers, ApplyFabricPinsFromAQuarterOfTheColliderHeight) {
    Make({0.4f, 0.5f, 2.0f, -3.0f}, 2.0f);  // half-height 1: pinned from 0.5
    handler->ApplyFabric();
    // Here the limit is inclusive and the sign counts: 0.5 is pinned, and -3.0 stays free despite
    // its size.
    EXPECT_EQ(Limits(), (std::vector<float>{kFree, 0, 0, kFree}));
    EXPECT_EQ(cloth->bendingStiffness, 1);
    EXPECT_EQ(cloth->worldAccelerationScale, 0.5f);
    EXPECT_EQ(cloth->worldVelocityScale, 0.5f);
    EXPECT_EQ(cloth->randomAcceleration, Vector3(0, 0, 10));
}

TEST_F(ClothHandlers, StiffenBottomFabricUsesTheSignedHeightAndLogsEachPin) {
    Make({-5.0f, 1.0f, 0.5f});
    Debug::Capture capture;
    handler->StartCoroutine(handler->StiffenBottomFabric());
    engine.RunFrames(2);
    // Vertices below 1 are pinned, so -5.0 is held here, though ApplyCut would free it for its
    // size.
    EXPECT_EQ(Limits(), (std::vector<float>{0, kFree, 0}));
    EXPECT_TRUE(capture.Contains("(0.00, -5.00, 0.00)"));
    EXPECT_TRUE(capture.Contains("(2.00, 0.50, 0.00)"));
    EXPECT_EQ(capture.Count("(1.00, 1.00, 0.00)"), 0);
}

TEST_F(ClothHandlers, StiffenTopFabricPinsTheTopAndLoosensTheRest) {
    Make({1.97f, 1.95f, 2.5f, 0.0f}, 2.0f);  // pinned above 1.96
    Coroutine run = handler->StartCoroutine(handler->StiffenTopFabric());
    engine.RunFrames(2);
    EXPECT_FALSE(engine.routines().IsRunning(run.id));
    // Vertices below the limit get a maxDistance of 1, not the unlimited value.
    EXPECT_EQ(Limits(), (std::vector<float>{0, 1, 0, 1}));
    EXPECT_EQ(cloth->stretchingStiffness, 1);
    EXPECT_EQ(cloth->bendingStiffness, 0);
    EXPECT_EQ(cloth->worldVelocityScale, 0.5f);
    EXPECT_EQ(cloth->worldAccelerationScale, 1);
    EXPECT_EQ(cloth->randomAcceleration, Vector3(20, 20, 20));
}

TEST_F(ClothHandlers, StiffenFabricOver31VerticesYieldsThreeTimes) {
    // At height 0 the routine pins each vertex it visits, so the number pinned shows how far it
    // has come. It yields after vertices 0, 15 and 30.
    Make(std::vector<float>(31, 0.0f));
    Coroutine run = handler->StartCoroutine(handler->StiffenFabric());
    EXPECT_EQ(Pinned(), 1);  // vertex 0, then the first yield
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Pinned(), 16);  // up to vertex 15
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Pinned(), 31);  // up to vertex 30, the third yield
    // All 31 are pinned, but the routine is still waiting on its last yield and needs one more
    // frame to end.
    EXPECT_TRUE(engine.routines().IsRunning(run.id));
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(engine.routines().IsRunning(run.id));
}

TEST_F(ClothHandlers, ResetRestoresTheConstraintsOfTheLastEnable) {
    Make({0.0f, 0.5f, 3.0f});
    handler->ApplyCut();
    handler->ResetCoefficients();
    EXPECT_EQ(Limits(), (std::vector<float>{kFree, kFree, kFree}));  // as when first enabled

    // A limit set between two enables tells the snapshots apart: the first held three free
    // vertices, the second holds 0.25 for the last one.
    std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
    points[2].maxDistance = 0.25f;
    cloth->SetCoefficients(points);
    handler->SetEnabled(false);
    handler->SetEnabled(true);  // captures the 0.25 now
    handler->StartCoroutine(handler->StiffenFabric());
    // Three vertices reach only the yield at vertex 0, so two frames are enough for the routine to
    // finish before the reset.
    engine.RunFrames(2);
    handler->ResetCoefficients();
    EXPECT_EQ(Limits(), (std::vector<float>{kFree, kFree, 0.25f}));
}
