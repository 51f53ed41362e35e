/*
 * Places colliders in a fresh scene and asks the Physics queries what a ray, a moving sphere or a
 * resting sphere meets. Most tests read only the name of the hit object through HitName; the
 * others check point, normal and distance against values worked out from the shapes. Most queries
 * follow the setup directly with no frame in between, so they also depend on the world picking up
 * new and changed colliders by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct Queries : ::testing::Test {
    Engine engine;
    void SetUp() override { engine.NewScene("Test"); }
};

GameObject* BoxOnLayer(const std::string& name, Vector3 position, int layer, bool trigger = false) {
    GameObject* go = MakeBox(name, position, nullptr, trigger);
    go->layer = layer;
    return go;
}

// The hit is read only after a successful cast, so a miss comes back as "none" and no test object
// may bear that name.
std::string HitName(const Ray& ray, float maxDistance = Mathf::Infinity, int mask = Physics::DefaultRaycastLayers) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, mask)) return "none";
    return hit.collider->gameObject()->name;
}

const Ray kAlongX(Vector3(-10, 0, 0), Vector3(1, 0, 0));
}  // namespace

TEST_F(Queries, NearestHitWithPointNormalAndDistance) {
    BoxOnLayer("Far", {4, 0, 0}, 0);
    BoxOnLayer("Near", {0, 0, 0}, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongX, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Near");
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.point, Vector3(-0.5f, 0, 0));
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST_F(Queries, LayerMasksPickWhatTheRaySees) {
    BoxOnLayer("Default", {0, 0, 0}, 0);
    BoxOnLayer("Surface", {3, 0, 0}, 1);
    BoxOnLayer("Ignored", {-3, 0, 0}, Physics::IgnoreRaycastLayer);
    EXPECT_EQ(HitName(kAlongX), "Default");  // the default mask skips layer 2
    EXPECT_EQ(HitName(kAlongX, Mathf::Infinity, 1 << 1), "Surface");
    // With all layers in the mask the box at x = -3 is the nearest, ahead of the two that the
    // narrower masks chose.
    EXPECT_EQ(HitName(kAlongX, Mathf::Infinity, Physics::AllLayers), "Ignored");
    EXPECT_EQ(HitName(kAlongX, Mathf::Infinity, 1 << 5), "none");
}

TEST_F(Queries, LengthZeroDirectionTriggersAndStartsInside) {
    BoxOnLayer("Zone", {0, 0, 0}, 0, true);
    BoxOnLayer("Wall", {3, 0, 0}, 0);
    EXPECT_EQ(HitName(kAlongX), "Zone");  // triggers are hit
    // The zone's face is 9.5 units away, just out of reach of 9.
    EXPECT_EQ(HitName(kAlongX, 9.0f), "none");
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {1, 0, 0})), "Wall");  // starts inside the zone
    EXPECT_EQ(HitName(Ray({-10, 0, 0}, {0, 0, 0})), "none");
    EXPECT_FALSE(Physics::Raycast(Ray({3, 0, 0}, {1, 0, 0})));  // inside the wall, nothing beyond
}

TEST_F(Queries, RaycastAllListsEveryCollider) {
    // The boxes stand at x = 0, 2, 4 and 6; the last is on layer 2, which the default mask leaves
    // out.
    for (int i = 0; i < 4; ++i) BoxOnLayer("Box" + std::to_string(i), {i * 2.0f, 0, 0}, i == 3 ? 2 : 0);
    std::vector<RaycastHit> hits = Physics::RaycastAll(kAlongX);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject()->name);
    // Sorted so that the check does not depend on the order in which RaycastAll lists its hits.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Box0", "Box1", "Box2"}));
    // The near faces lie 9.5, 11.5 and 13.5 units away, so a length of 12 reaches two of them.
    EXPECT_EQ(Physics::RaycastAll(kAlongX, 12.0f).size(), 2u);
}

TEST_F(Queries, SeesTransformsMovedSinceTheLastStep) {
    GameObject* box = BoxOnLayer("Box", {0, 0, 0}, 0);
    engine.Frame(1.0f / 60);
    box->transform()->SetPosition({0, 5, 0});
    // No frame has run since the move, so the query itself has to take up the new position.
    EXPECT_EQ(HitName(kAlongX), "none");
    EXPECT_EQ(HitName(Ray({-10, 5, 0}, {1, 0, 0})), "Box");
    // Centred at y = 5 and 12 high, the box now spans y -1 to 11 and crosses the ray at y = 0
    // again.
    box->GetComponent<BoxCollider>()->size = {1, 12, 1};
    EXPECT_EQ(HitName(kAlongX), "Box");
}

TEST_F(Queries, RotatedAndScaledShapes) {
    GameObject* box = BoxOnLayer("Box", {0, 0, 0}, 0);
    box->transform()->SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongX, hit));
    // Turned by 45 degrees, the unit box points an edge at the ray, half a diagonal from its
    // centre: sqrt(0.5), about 0.707.
    EXPECT_NEAR(hit.point.x, -std::sqrt(0.5f), 1e-4f);

    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({0, 10, 0});
    pill->AddComponent<CapsuleCollider>()->direction = 0;  // along x, 2 long
    pill->transform()->SetLocalScale({2, 1, 1});
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 10, 0}, {1, 0, 0}), hit));
    // The x scale of 2 doubles the length from 2 to 4, so the tip is 2 from the centre. The radius
    // stays 0.5, which puts the top at y = 10.5 in the next cast.
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
}

TEST_F(Queries, SphereCastSkipsWhatItStartsIn) {
    BoxOnLayer("Start", {0, 0, 0}, 0);
    BoxOnLayer("Next", {5, 0, 0}, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Next");
    // The distance is how far the sphere's centre travels: the face is at x = 4.5, and the radius
    // of 0.5 stops it at 4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(hit.point, Vector3(4.5f, 0, 0));
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

    // Passing a box's edge: the sphere touches it only along the rounded corner.
    ASSERT_TRUE(Physics::SphereCast({-5, 0.9f, 0}, 0.5f, {1, 0, 0}, hit, 10.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject()->name, "Start");
    // The centre passes 0.4 above the box's top edge, so contact comes when it is sqrt(0.25 -
    // 0.16) = 0.3 short of the face at x = -0.5: 5 - 0.5 - 0.3 = 4.2. At height 1.1 the gap is
    // 0.6, more than the radius, and the cast misses.
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f - std::sqrt(0.25f - 0.4f * 0.4f), 1e-3f);
    EXPECT_FALSE(Physics::SphereCast({-5, 1.1f, 0}, 0.5f, {1, 0, 0}, hit, 20.0f));
}

TEST_F(Queries, OverlapSphereFindsTouchingShapesOfTheMask) {
    BoxOnLayer("Box", {0, 0, 0}, 0);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({2, 0, 0});
    ball->AddComponent<SphereCollider>();
    BoxOnLayer("Far", {10, 0, 0}, 0);
    BoxOnLayer("Hidden", {1, 1, 0}, 4);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // Box, Ball and Hidden each come within 0.5 of the centre, inside the radius of 0.8. Mask 1
    // then keeps layer 0 and drops Hidden on layer 4.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 0.8f)), (std::vector<std::string>{"Ball", "Box", "Hidden"}));
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 0.8f, 1)), (std::vector<std::string>{"Ball", "Box"}));
    EXPECT_TRUE(Physics::OverlapSphere({5, 5, 5}, 1).empty());
}

TEST_F(Queries, InactiveAndDisabledCollidersAreNotThere) {
    GameObject* box = BoxOnLayer("Box", {0, 0, 0}, 0);
    box->SetActive(false);
    EXPECT_EQ(HitName(kAlongX), "none");
    box->SetActive(true);
    EXPECT_EQ(HitName(kAlongX), "Box");
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName(kAlongX), "none");
    Object::DestroyImmediate(box);
    EXPECT_EQ(HitName(kAlongX), "none");
}

TEST_F(Queries, TemplatesAreNotInTheWorld) {
    GameObject* tmpl = GameObject::CreateTemplate("Crate");
    tmpl->AddComponent<BoxCollider>();
    EXPECT_EQ(HitName(kAlongX), "none");
    // The copy is an object of the scene, so the same ray that passed the template by now finds
    // it.
    GameObject* copy = Object::Instantiate(tmpl, Vector3(0, 0, 0), Quaternion::identity());
    EXPECT_EQ(HitName(kAlongX), copy->name);
}
