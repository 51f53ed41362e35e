/*
 * Checks the line renderer's point handling on its own, then the path from scene components to the
 * render backend. For the second part a scene is filled with one object per kind of drawable, a
 * single frame is run, and the counters of a backend that stands in for a real one are read back.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/time/Engine.hpp"

TEST(LineRenderer, PointsInWorldOrLocalSpace) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* wire = GameObject::Create("Wire");
    wire->transform()->SetPosition({10, 0, 0});
    auto* line = wire->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 4}});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->WorldPosition(1), Vector3(0, 0, 4));
    line->useWorldSpace = false;
    // Local points are shifted by the object's position: (10, 0, 0) + (0, 0, 4).
    EXPECT_EQ(line->WorldPosition(1), Vector3(10, 0, 4));

    // Growing keeps the existing points and fills the new ones with zero; a negative count below
    // empties the line.
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 4));
    EXPECT_EQ(line->GetPosition(2), Vector3::zero());
    line->SetPosition(2, {2, 0, 0});
    line->SetPositionCount(-1);
    EXPECT_EQ(line->positionCount(), 0);

    line->startColor = Color::black();
    line->endColor = Color::white();
    EXPECT_EQ(line->ColorAt(0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(RenderSystem, HandsEnabledDrawablesOfActiveObjectsToTheBackend) {
    Engine engine;
    engine.NewScene("Test");
    // The render system takes ownership, so this raw pointer is valid only while the engine keeps
    // the backend.
    auto* backend = new NullRenderBackend(1080, 1920, true);
    engine.GetSystem<RenderSystem>()->SetBackend(std::unique_ptr<RenderBackend>(backend));

    Primitives::AddMesh(GameObject::Create("Shown"), PrimitiveType::Box);
    Primitives::AddMesh(GameObject::Create("Hidden"), PrimitiveType::Box)->gameObject()->SetActive(false);
    Primitives::AddMesh(GameObject::Create("Off"), PrimitiveType::Box)->SetEnabled(false);
    GameObject::Create("Arrow")->AddComponent<SpriteRenderer>();
    GameObject::Create("Wire")->AddComponent<LineRenderer>();
    GameObject::Create("Badge")->AddComponent<TextLabel>("Lvl 2");
    GameObject::Create("Sun")->AddComponent<Light>();
    auto* burst = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // Three particles from one system still count as one below: the counter is per system, not per
    // particle.
    burst->Emit(3);

    engine.Frame(1.0f / 60);
    EXPECT_EQ(backend->framesDrawn(), 1);
    // Three meshes were added, but the inactive object and the disabled renderer must not arrive.
    EXPECT_EQ(backend->lastMeshes(), 1u);
    EXPECT_EQ(backend->lastSprites(), 1u);
    EXPECT_EQ(backend->lastLines(), 1u);
    EXPECT_EQ(backend->lastTexts(), 1u);
    EXPECT_EQ(backend->lastParticles(), 1u);
    EXPECT_TRUE(backend->lastHadLight());
}
