/*
 * Runs rigid bodies through the engine and checks where they come to rest, how they obey their
 * settings and which contact messages they cause. Each test builds its scene from boxes or balls,
 * runs frames or seconds, and then reads positions back from the transforms. Boxes that are given
 * the fixture's log write their contacts there as lines, and counting a line shows that an event
 * came once and not on every step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Lines = std::vector<std::string>;

struct Bodies : ::testing::Test {
    Engine engine;
    Lines log;
    void SetUp() override {
        engine.NewScene("Test");
        // The step length is fixed here so that the outcomes do not hang on a default. The check
        // on MovePosition also needs a physics step within a single frame.
        Time::SetFixedDeltaTime(1.0f / 60);
    }
};
}  // namespace

TEST_F(Bodies, FallUnderGravityAndRestOnTheFloor) {
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, &log);
    // One unit thick and centred at -0.5, the floor has its top at y = 0, so a crate one unit high
    // rests with its centre at 0.5.
    floor->transform()->SetLocalScale({10, 1, 10});
    GameObject* crate = MakeBox("Crate", {0, 3, 0}, &log);
    Rigidbody* rb = crate->AddComponent<Rigidbody>();
    engine.RunFrames(10);
    EXPECT_LT(crate->transform()->position().y, 3.0f);
    EXPECT_LT(rb->velocity().y, 0.0f);
    engine.RunSeconds(3);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    // The crate lies on the floor for most of these seconds, yet each side reports the contact a
    // single time.
    EXPECT_EQ(CountOf(log, "Crate hit Floor"), 1);
    EXPECT_EQ(CountOf(log, "Floor hit Crate"), 1);

    crate->transform()->SetPosition({0, 5, 0});  // a teleport through the transform
    engine.RunFrames(2);
    // The body has to take over the new place; if it kept its own, the next step would put the
    // crate back on the floor.
    EXPECT_GT(crate->transform()->position().y, 4.5f);
    EXPECT_EQ(CountOf(log, "Crate part Floor"), 1);
}

TEST_F(Bodies, RestOnAKinematicBodyThatCarriesASensor) {
    GameObject* deck = MakeBox("Deck", {0, -0.5f, 0}, &log);
    deck->transform()->SetLocalScale({10, 1, 10});
    MakeKinematic(deck);
    // The local position set at the end replaces the one passed in. It puts the sensor's centre
    // level with the deck's top, so the sensor sticks up into the crate's path.
    MakeBox("Sensor", {0, 0, 0}, &log, true, deck->transform())->transform()->SetLocalPosition({0, 0.5f, 0});
    GameObject* crate = MakeBox("Crate", {0, 3, 0}, &log);
    crate->AddComponent<Rigidbody>();
    engine.RunSeconds(3);
    // The same height as on a bare floor: the sensor notices the crate but does not hold it up.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(CountOf(log, "Crate hit Deck"), 1);
    EXPECT_EQ(CountOf(log, "Sensor enter Crate"), 1);
    // The deck moves the sensor up into the crate's way: the crate still stands on the deck.
    deck->transform()->SetPosition({0, -0.4f, 0});
    engine.RunSeconds(1);
    // The deck rose by 0.1, so its top and the crate on it are 0.1 higher.
    EXPECT_NEAR(crate->transform()->position().y, 0.6f, 0.05f);
}

TEST_F(Bodies, SettingsVelocityAndForces) {
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    // Without gravity the distance is simply speed × time, here 2 × 1 = 2.
    rb->useGravity = false;
    rb->SetVelocity({2, 0, 0});
    engine.RunSeconds(1);
    EXPECT_NEAR(ball->transform()->position().x, 2.0f, 0.05f);

    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // The ball is still moving at 2 along x, so without the freeze it would be near x = 4 a second
    // later.
    rb->constraints = RigidbodyConstraints::FreezePositionX;
    engine.RunSeconds(1);
    EXPECT_NEAR(ball->transform()->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(ball->transform()->position().z, 3.0f, 0.1f);

    rb->isKinematic = true;
    engine.RunFrames(2);
    Vector3 held = ball->transform()->position();
    engine.RunSeconds(1);
    // Before the switch the ball moved at 3 along z; a kinematic body must not carry any of that
    // on.
    EXPECT_EQ(ball->transform()->position(), held);

    rb->MovePosition({7, 0, 0});
    EXPECT_EQ(ball->transform()->position(), held);  // moves with the next step
    engine.RunFrames(1);
    EXPECT_EQ(ball->transform()->position(), Vector3(7, 0, 0));
}

TEST_F(Bodies, GravityIsTheWorldsAndCanChange) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity({0, 0, 0});
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    engine.RunSeconds(1);
    // The body still uses gravity, but the world's is now zero, so it must not move at all.
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(Bodies, ADynamicBodyWithChildCollidersIsOneBody) {
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0});
    floor->transform()->SetLocalScale({10, 1, 10});
    // The cart has no collider of its own; its shape comes from the child boxes added below.
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0, 2, 0});
    cart->AddComponent<Rigidbody>();
    // Positions are given in world space even with a parent, so both boxes are level with the
    // cart.
    MakeBox("Left", {-1, 2, 0}, nullptr, false, cart->transform());
    MakeBox("Right", {1, 2, 0}, nullptr, false, cart->transform());
    GameObject* sensor = MakeBox("Sensor", {0, 2, 0}, &log, true, cart->transform());
    // Half a unit wide, the zone fits in the gap between Left, which ends at x = -0.5, and Right,
    // which starts at 0.5. It lies where the sensor comes to rest, at y = 0.5.
    MakeBox("Zone", {0, 0.5f, 0}, &log, true)->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine.RunSeconds(2);
    EXPECT_NEAR(cart->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(sensor->transform()->position().y, 0.5f, 0.05f);
    // The sensor rides on the cart's body, so the zone hears it arrive; the cart's own parts never pair up.
    EXPECT_EQ(CountOf(log, "Sensor enter Zone"), 1);
    EXPECT_EQ(CountOf(log, "Zone enter Sensor"), 1);
    RaycastHit hit;
    // Looks down on the left box: the hit names the child's collider but the parent's body.
    ASSERT_TRUE(Physics::Raycast(Ray({-1, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Left");
    EXPECT_EQ(hit.rigidbody(), cart->GetComponent<Rigidbody>());
}

TEST_F(Bodies, AFloorMovedBeforeAnyBodyFallsHoldsItWhereItIsNow) {
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, &log);
    // Four units wide, so after the move it covers x = 18 to 22 and leaves the old place empty.
    floor->transform()->SetLocalScale({4, 1, 4});
    engine.RunFrames(2);
    // Moved while nothing in the world is simulated, then a crate appears above its new place.
    floor->transform()->SetPosition({20, -0.5f, 0});
    engine.RunFrames(2);
    GameObject* crate = MakeBox("Crate", {20, 2, 0}, &log);
    // This is the first body in the scene, so the floor it meets must be at its present place and
    // not where it was created.
    crate->AddComponent<Rigidbody>();
    engine.RunSeconds(2);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(CountOf(log, "Crate hit Floor"), 1);

    // And one dropped over the old place falls through.
    GameObject* other = MakeBox("Other", {0, 2, 0}, &log);
    other->AddComponent<Rigidbody>();
    engine.RunSeconds(1);
    // A second of free fall covers about 4.9 units, from 2 to about -2.9; a floor left behind at
    // the old place would have stopped it at 0.5.
    EXPECT_LT(other->transform()->position().y, -1.0f);
}
