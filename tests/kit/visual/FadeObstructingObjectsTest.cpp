/*
 * Places a platform between a viewer and the player and reads the alpha of the platform's material
 * after single frames. The platform must turn to 0.3 while the player stands behind it, and stay
 * or become opaque when the player falls, is higher than the platform, or is itself what the view
 * hits.
 */
#include <gtest/gtest.h>

#include "kit/visual/FadeObstructingObjects.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/time/Engine.hpp"

namespace {
// The viewer looks along +Z at the player; a platform (top at y = 0.5) stands halfway.
struct FadeObstructing : ::testing::Test {
    Engine engine;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    MeshRenderer* platform = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        // The player starts without a collider, which leaves the platform as the only thing a ray
        // from the viewer can hit.
        player = GameObject::Create("Player");
        player->SetTag("Player");
        body = player->AddComponent<Rigidbody>();
        body->isKinematic = true;
        GameObject* slab = GameObject::Create("Platform");
        slab->SetTag("Platform");
        slab->transform()->SetPosition({0, 0, -5});
        slab->AddComponent<BoxCollider>();
        platform = slab->AddComponent<MeshRenderer>();
        GameObject::Create("Viewer")->transform()->SetPosition({0, 0, -10});
        GameObject::Find("Viewer")->AddComponent<FadeObstructingObjects>();
    }
    float Alpha() { return platform->material()->GetColor("_BaseColor").a; }
};
}  // namespace

TEST_F(FadeObstructing, FadesForAStandingPlayerButNotForAFallingOne) {
    body->SetVelocity({0, -6, 0});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Alpha(), 1.0f);
    body->SetVelocity({0, 0, 0});
    engine.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(Alpha(), 0.3f);
    EXPECT_EQ(platform->material()->GetColor("_BaseColor").r, 1.0f);  // only the alpha changes
}

TEST_F(FadeObstructing, APlayerAboveThePlatformIsNotLookedThrough) {
    // The straight line from the viewer to y = 0.6 still crosses the platform, at a height of
    // about 0.3, so it is the player's height above the top at 0.5 that keeps the platform opaque.
    player->transform()->SetPosition({0, 0.6f, 0});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(FadeObstructing, AnotherHitRestoresFadedPlatforms) {
    engine.Frame(1.0f / 60);
    ASSERT_FLOAT_EQ(Alpha(), 0.3f);
    // Now the player's own collider is hit and the platform no longer qualifies.
    player->AddComponent<BoxCollider>();
    body->SetVelocity({0, -6, 0});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Alpha(), 1.0f);
}
