/*
 * Pins down who shares a material and who owns a copy, then how a material stores its properties.
 * Renderers start out on one shared asset; asking one for material() gives it a private copy that
 * it draws from then on, while sharedMaterial() hands out whatever is currently in use. The later
 * tests need no engine and work on Material objects directly: names that refer to the same
 * property, defaults for unknown names, and copying by value.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct RendererFixture : ::testing::Test {
    Engine engine;
    // Each test gets a fresh asset, so changing its colour in one test cannot leak into the next.
    std::shared_ptr<Material> lampLit = Material::Create("LampLit", Color(1, 0.9f, 0.2f));

    // Every renderer made here points at the same lampLit object, which is what the sharing tests
    // rely on.
    MeshRenderer* MakeRenderer(const std::string& name) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(lampLit);
        return r;
    }
    void SetUp() override { engine.NewScene("Test"); }
};
}  // namespace

TEST_F(RendererFixture, OwnMaterialIsACopyThatLeavesTheAssetAndOtherRenderersAlone) {
    MeshRenderer* a = MakeRenderer("A");
    MeshRenderer* b = MakeRenderer("B");

    Material* own = a->material();
    own->SetColor("_BaseColor", Color::red());

    EXPECT_EQ(lampLit->color(), Color(1, 0.9f, 0.2f));
    // This must be checked before b->material() is called below, because that call gives b a copy
    // of its own and ends the sharing.
    EXPECT_EQ(b->sharedMaterial(), lampLit);
    EXPECT_NE(b->material(), own);
    EXPECT_EQ(b->material()->color(), Color(1, 0.9f, 0.2f));
    // From now on the renderer draws its copy, and asking again gives the same copy.
    EXPECT_EQ(a->sharedMaterial().get(), own);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(own->name, "LampLit (Instance)");
    EXPECT_TRUE(a->HasOwnMaterial());
}

TEST_F(RendererFixture, ChangingTheSharedMaterialReachesEveryRendererThatSharesIt) {
    MeshRenderer* a = MakeRenderer("A");
    MeshRenderer* b = MakeRenderer("B");
    // Writes to the asset itself, as a has not asked for its own copy yet.
    a->sharedMaterial()->SetColor(Color::blue());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::blue());
}

TEST_F(RendererFixture, SettingASharedMaterialDropsTheOwnCopy) {
    MeshRenderer* a = MakeRenderer("A");
    a->material()->SetColor(Color::red());
    auto other = Material::Create("Other", Color::green());
    a->SetSharedMaterial(other);
    EXPECT_FALSE(a->HasOwnMaterial());
    // The next request copies the newly set material, so the red of the dropped copy does not come
    // back.
    Material* own = a->material();
    EXPECT_NE(own, other.get());
    EXPECT_EQ(own->color(), Color::green());
}

TEST_F(RendererFixture, ACopiedRendererSharesItsOriginalsMaterialUntilItAsksForItsOwn) {
    MeshRenderer* a = MakeRenderer("A");
    Material* aOwn = a->material();
    aOwn->SetColor(Color::red());

    GameObject* copy = Object::Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    // The clone points at a's private copy, not at lampLit, yet does not count as its owner.
    EXPECT_EQ(c->sharedMaterial().get(), aOwn);
    EXPECT_FALSE(c->HasOwnMaterial());
    // Makes a second copy for the clone first; otherwise black would show up on a as well.
    c->material()->SetColor(Color::black());
    EXPECT_EQ(aOwn->color(), Color::red());
}

TEST_F(RendererFixture, ARendererWithoutMaterialGetsAWhiteOneOfItsOwn) {
    auto* r = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    // The getter creates a material on demand, so it does not return null even though nothing was
    // assigned.
    ASSERT_NE(r->material(), nullptr);
    EXPECT_EQ(r->material()->color(), Color::white());
    EXPECT_EQ(r->materials().size(), 1u);
}

TEST(Material, ColourPropertiesByName) {
    Material m("Enemy", Color::gray());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::gray());
    EXPECT_EQ(m.GetColor("_Color"), Color::gray());  // the older name of the same property
    m.SetColor("_Color", Color::red());
    EXPECT_EQ(m.color(), Color::red());
    // Emission is kept apart from the base colour, and components above 1 are stored unclamped.
    m.SetColor("_EmissionColor", Color(0, 0, 2));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 0, 2));
    EXPECT_EQ(m.color(), Color::red());
    // An unknown name reads as clear, so only HasProperty can tell it from a property that was set
    // to clear.
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_FALSE(m.HasProperty("_Missing"));

    // Only the alpha changes when a platform fades out, the colour stays.
    Color faded = m.color();
    faded.a = 0.3f;
    m.SetColor(faded);
    EXPECT_EQ(m.GetColor("_BaseColor"), Color(1, 0, 0, 0.3f));
}

TEST(Material, TextureOffsetAndScale) {
    Material m;
    m.mainTextureOffset = {0.25f, 0};
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
    // _BaseMap and _MainTex both lead to the main texture's fields, whereas other names such as
    // _DetailTex are stored separately and leave those fields alone.
    m.SetTextureOffset("_BaseMap", {0, 0.5f});
    EXPECT_EQ(m.mainTextureOffset, Vector2(0, 0.5f));
    m.SetTextureOffset("_DetailTex", {3, 4});
    EXPECT_EQ(m.GetTextureOffset("_DetailTex"), Vector2(3, 4));
    EXPECT_EQ(m.mainTextureOffset, Vector2(0, 0.5f));
    // Unknown textures read as offset zero and scale one, which leaves texture coordinates
    // unchanged.
    EXPECT_EQ(m.GetTextureOffset("_Other"), Vector2::zero());
    EXPECT_EQ(m.GetTextureScale("_Other"), Vector2::one());
    m.SetTextureScale("_MainTex", {2, 2});
    EXPECT_EQ(m.mainTextureScale, Vector2(2, 2));
}

TEST(Material, CopyKeepsEveryPropertyAndIsIndependent) {
    Material m("M", Color::green());
    m.SetFloat("_Smoothness", 0.7f);
    m.SetTextureOffset("_DetailTex", {1, 2});
    m.enableInstancing = true;
    Material copy = m;
    // The original is changed after copying, so any storage shared between the two would show up
    // in the checks below.
    m.SetColor(Color::black());
    m.SetFloat("_Smoothness", 0);
    EXPECT_EQ(copy.color(), Color::green());
    EXPECT_FLOAT_EQ(copy.GetFloat("_Smoothness"), 0.7f);
    EXPECT_EQ(copy.GetTextureOffset("_DetailTex"), Vector2(1, 2));
    EXPECT_TRUE(copy.enableInstancing);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Missing"), 0);
}
