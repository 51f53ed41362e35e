#include <gtest/gtest.h>

#include "kit/visual/TextureOffsetter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/Time.hpp"

TEST(TextureOffsetter, SetsEveryMaterialsOffsetToTheFrameStepTimesItsRates) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* belt = GameObject::Create("Belt");
    MeshRenderer* renderer = belt->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {Material::Create("A"), Material::Create("B")};
    TextureOffsetter* offsetter = belt->AddComponent<TextureOffsetter>();
    offsetter->scrollX = 0.5f;
    offsetter->scrollY = -1.5f;
    // Thirty frames leave the offset of the last one alone, not their sum.
    engine.RunFrames(30, 1.0f / 60);
    for (Material* material : renderer->materials()) {
        EXPECT_NEAR(material->mainTextureOffset.x, 0.5f / 60, 1e-6f);
        EXPECT_NEAR(material->mainTextureOffset.y, -1.5f / 60, 1e-6f);
    }
    // The scaled step: a longer frame, or a faster clock, moves it further.
    Time::SetTimeScale(2);
    engine.Frame(1.0f / 30);
    for (Material* material : renderer->materials()) EXPECT_NEAR(material->mainTextureOffset.x, 0.5f * 2 / 30, 1e-6f);
    Time::SetTimeScale(0);
    engine.Frame(1.0f / 60);
    for (Material* material : renderer->materials()) EXPECT_EQ(material->mainTextureOffset, Vector2(0, 0));
}
