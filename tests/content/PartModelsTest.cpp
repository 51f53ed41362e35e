/*
 * Instantiates the battery, lamp and transformer templates and checks what their renderers show.
 * The first test walks each level's subtree twice, once to reduce it to a text that a set can
 * compare and once to measure each piece against the part's centre. The second switches a lamp's
 * illumination on, then runs engine frames until its bulb materials stop glowing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/Kiv_Part.hpp"
#include "content/models/PartModels.hpp"
#include "content/scenes/Templates.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Bounds.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/time/Engine.hpp"

namespace {
// Walks depth first and appends to out without clearing it, so callers pass an empty vector.
// Active state is not tested here.
void Renderers(Transform* t, std::vector<MeshRenderer*>& out) {
    if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) out.push_back(r);
    for (int i = 0; i < t->childCount(); ++i) Renderers(t->GetChild(i), out);
}

// What a player sees of a level from above: how many pieces of each shape, and the outline's
// width, depth and height to a twentieth of a unit.
std::string Look(Transform* levelRoot) {
    std::vector<MeshRenderer*> pieces;
    Renderers(levelRoot, pieces);
    std::map<int, int> shapes;
    // Starts from a real piece's bounds, so that a default box belonging to no piece cannot
    // stretch the outline.
    Bounds all = pieces.empty() ? Bounds() : pieces.front()->bounds();
    for (MeshRenderer* r : pieces) {
        ++shapes[static_cast<int>(r->mesh()->kind)];
        all.Encapsulate(r->bounds());
    }
    std::string look;
    // The map iterates in ascending shape order, so the order of pieces in the hierarchy does not
    // change the text.
    for (auto [shape, count] : shapes) look += std::to_string(shape) + "x" + std::to_string(count) + " ";
    // Sizes that round alike count as equal: 1.23 and 1.24 both give 25, while 1.28 gives 26.
    for (float e : {all.size().x, all.size().z, all.size().y}) look += std::to_string(std::lround(e * 20)) + " ";
    return look;
}
}  // namespace

// Every level of every kind has a look of its own, and none leaves the part's reach on the board.
TEST(PartModelsTest, TenLevelsOfEachKindLookDifferentAndStayNearTheirBox) {
    Engine engine;
    const Templates::Set& set = Templates::Get();
    for (const GameObject* kind : {set.battery.get(), set.lamp.get(), set.transformer.get()}) {
        GameObject* part = Object::Instantiate(kind);
        const auto* box = part->GetComponent<BoxCollider>();
        EXPECT_EQ(box->size, Templates::kPartBoxSize) << kind->name;
        std::set<std::string> looks;
        for (int level = 1; level <= PartModels::kLevels; ++level) {
            GameObject* root = part->transform()->Find("Lvl_" + std::to_string(level))->gameObject();
            root->SetActive(true);
            looks.insert(Look(root->transform()));
            std::vector<MeshRenderer*> pieces;
            Renderers(root->transform(), pieces);
            const Vector3 centre = part->transform()->position();
            for (MeshRenderer* r : pieces) {
                const Bounds b = r->bounds();
                // Both faces are tested on x and z, so a piece reaching from -0.3 to 1.25 fails on
                // its far side alone. Height has no limit here.
                EXPECT_LT(std::abs(b.max().x - centre.x), 1.2f)
                    << kind->name << " " << level << " " << r->gameObject()->name;
                EXPECT_LT(std::abs(b.min().x - centre.x), 1.2f)
                    << kind->name << " " << level << " " << r->gameObject()->name;
                EXPECT_LT(std::abs(b.max().z - centre.z), 1.2f)
                    << kind->name << " " << level << " " << r->gameObject()->name;
                EXPECT_LT(std::abs(b.min().z - centre.z), 1.2f)
                    << kind->name << " " << level << " " << r->gameObject()->name;
            }
        }
        // The set drops duplicates, so two levels that look the same leave it one short. It is
        // filled afresh for each kind, so looks are not compared between kinds.
        EXPECT_EQ(looks.size(), static_cast<std::size_t>(PartModels::kLevels)) << kind->name;
    }
}

// A lit lamp's bulbs give off light and go dark again with it; an unlit one gives off none.
TEST(PartModelsTest, LitLampGlowsUnlitDoesNot) {
    Engine engine;
    GameObject* lamp = Object::Instantiate(Templates::Get().lamp.get());
    lamp->SetActive(true);
    auto* part = lamp->GetComponent<Kiv_Part>();
    // With no bulbs, every count below would be 0 and match without testing anything.
    ASSERT_FALSE(part->lampBulbMesh.empty());
    auto glowing = [&] {
        int n = 0;
        for (const Ref<MeshRenderer>& bulb : part->lampBulbMesh) n += bulb->sharedMaterial()->glows() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(glowing(), 0);
    part->SetIllumination(true);
    EXPECT_EQ(glowing(), static_cast<int>(part->lampBulbMesh.size()));
    engine.Frame(Kiv_Part::kLitTime + 0.5f);
    // Allows up to 120 more frames of 1/60 s, two seconds in all, and stops early once the bulbs
    // are dark.
    for (int i = 0; i < 120 && glowing() > 0; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(glowing(), 0);
}
