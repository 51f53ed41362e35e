/*
 * Checks that the scroll rates, in texture lengths per second, move the offset of both materials
 * alike and that the result is wrapped into 0..1.
 */
#include <gtest/gtest.h>

#include "kit/TextureOffsetter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/time/Engine.hpp"

TEST(TextureOffsetter, ScrollsEveryMaterialByItsRatesAndWraps) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* belt = GameObject::Create("Belt");
    MeshRenderer* renderer = belt->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {Material::Create("A"), Material::Create("B")};
    TextureOffsetter* offsetter = belt->AddComponent<TextureOffsetter>();
    offsetter->scrollX = 0.5f;
    offsetter->scrollY = -1.5f;
    // 30 frames of 1/60 s make 0.5 s, so x reaches 0.5 × 0.5 = 0.25 and y reaches -1.5 × 0.5 =
    // -0.75 before wrapping.
    engine.RunFrames(30, 1.0f / 60);
    for (Material* material : renderer->materials()) {
        EXPECT_NEAR(material->mainTextureOffset.x, 0.25f, 1e-4f);
        EXPECT_NEAR(material->mainTextureOffset.y, 0.25f, 1e-4f);  // −0.75 wrapped into 0..1
    }
}
