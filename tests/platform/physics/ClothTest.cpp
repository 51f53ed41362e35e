/*
 * Runs a small square cloth through the engine and checks how its per-vertex limits shape the
 * motion. The fixture builds a sheet with a grid mesh and a Cloth; tests then set limits, run
 * frames and compare simulated vertices with the rest ones. Vertices are in the object's own
 * space, so moving the sheet does not by itself change them. Two tests capture the log to check
 * refused or missing input.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/physics/cloth/Cloth.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
// A 4 × 4 grid, 2 units square, centred on its object: the top row (y = 1) is vertices 20..24.
struct Cloths : ::testing::Test {
    Engine engine;
    GameObject* sheet = nullptr;
    Cloth* cloth = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        sheet = GameObject::Create("Sheet");
        sheet->transform()->SetPosition({0, 5, 0});
        // The mesh is in place before the Cloth is added, because the first test reads the vertex
        // count without running a frame.
        sheet->AddComponent<MeshFilter>()->mesh = Cloth::GridMesh(4, 4, 2, 2);
        cloth = sheet->AddComponent<Cloth>();
    }
    void PinTopRowAndLimitTheRest(float limit) {
        std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
        // A limit of 0 pins a vertex to its rest place. The list is a copy, so it has to be handed
        // back to take effect.
        for (std::size_t i = 0; i < points.size(); ++i) points[i].maxDistance = i >= 20 ? 0 : limit;
        cloth->SetCoefficients(points);
    }
};
}  // namespace

TEST_F(Cloths, StartsFreeWithOneConstraintPerVertex) {
    EXPECT_EQ(cloth->vertexCount(), 25);
    ASSERT_EQ(cloth->coefficients().size(), 25u);
    // A huge limit stands for no limit at all.
    EXPECT_GT(cloth->coefficients()[0].maxDistance, 1e30f);
    EXPECT_EQ(cloth->vertices()[24], Vector3(1, 1, 0));
}

TEST_F(Cloths, PinnedVerticesStayAndFreeOnesHangWithinTheirLimit) {
    sheet->transform()->SetEulerAngles({90, 0, 0});  // lying flat, held at one edge
    PinTopRowAndLimitTheRest(0.5f);
    engine.RunSeconds(1.0f);
    const std::vector<Vector3> now = cloth->vertices();
    const std::vector<Vector3>& rest = cloth->restVertices();
    for (std::size_t i = 0; i < now.size(); ++i) {
        const float moved = Vector3::Distance(now[i], rest[i]);
        if (i >= 20) EXPECT_LT(moved, 1e-4f) << i;
        else EXPECT_LE(moved, 0.5f + 1e-3f) << i;
    }
    // Without this check a cloth that did not move would pass the limits above.
    EXPECT_GT(Vector3::Distance(now[0], rest[0]), 0.3f);  // the far corner sagged under gravity
}

TEST_F(Cloths, PinnedVerticesMoveWithTheObject) {
    PinTopRowAndLimitTheRest(0.5f);
    engine.RunFrames(5);
    sheet->transform()->SetPosition({3, 5, 0});
    engine.RunFrames(5);
    // The sheet moved 3 along x, yet the pinned vertex keeps its local place, so it followed in
    // the world.
    EXPECT_LT(Vector3::Distance(cloth->vertices()[22], Vector3(0, 1, 0)), 1e-4f);
    // The drawn mesh follows the simulation; the grid it came from is left alone.
    EXPECT_EQ(sheet->GetComponent<MeshFilter>()->mesh->vertices[22].y, cloth->vertices()[22].y);
}

TEST_F(Cloths, ConstraintsAreCopiesAndWrongLengthsAreRefused) {
    std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
    points[3].maxDistance = 0;
    EXPECT_GT(cloth->coefficients()[3].maxDistance, 0.0f);  // the copy is not the cloth's
    Debug::Capture capture;
    // One entry short, the whole list is refused, including the 0 set for vertex 3.
    points.pop_back();
    cloth->SetCoefficients(points);
    EXPECT_TRUE(capture.Contains("Cloth on Sheet has 25 vertices, not 24; constraints left as they were"));
    EXPECT_GT(cloth->coefficients()[3].maxDistance, 0.0f);
}

TEST_F(Cloths, WithoutAMeshThereIsNothingToSimulate) {
    Debug::Capture capture;
    GameObject* bare = GameObject::Create("Bare");
    Cloth* empty = bare->AddComponent<Cloth>();
    engine.RunFrames(3);
    EXPECT_EQ(empty->vertexCount(), 0);
    EXPECT_TRUE(capture.Contains("Cloth on Bare has no mesh to simulate"));
}
