/*
 * Checks the two ways the rotator turns an object: with only a collider it moves the transform
 * around the collider's centre, and with a Rigidbody it applies torque about its axis.
 */
#include <gtest/gtest.h>

#include "kit/motion/ObjectRotatorScript.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/time/Engine.hpp"

TEST(ObjectRotatorScript, TurnsAboutItsColliderCentreEachPhysicsStep) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* go = GameObject::Create("Spinner");
    go->AddComponent<BoxCollider>()->center = Vector3(1, 0, 0);
    ObjectRotatorScript* rotator = go->AddComponent<ObjectRotatorScript>();
    rotator->turnRate = 90;
    // Makes the physics step as long as the frame, so that a single frame runs exactly one step.
    Time::SetFixedDeltaTime(1.0f / 60);
    engine.Frame(1.0f / 60);
    ASSERT_EQ(engine.fixedStepsLastFrame(), 1);
    // The turn rate counts per step, not per second: one step swings the object's origin, one unit
    // from the centre at (1, 0, 0), by the full 90 degrees.
    const Vector3 expected = Vector3(1, 0, 0) + Quaternion::AngleAxis(90, Vector3::up()) * Vector3(-1, 0, 0);
    EXPECT_LT(Vector3::Distance(go->transform()->position(), expected), 1e-4f);
}

TEST(ObjectRotatorScript, TorquesABodyAndNotAtAllWithoutAnAxis) {
    Engine engine;
    engine.NewScene("Test");
    Rigidbody* still = GameObject::Create("Still")->AddComponent<Rigidbody>();
    still->useGravity = false;
    // A zero axis must leave the body at rest.
    still->gameObject()->AddComponent<ObjectRotatorScript>()->dir = Vector3::zero();
    Rigidbody* spun = GameObject::Create("Spun")->AddComponent<Rigidbody>();
    spun->useGravity = false;
    spun->gameObject()->AddComponent<ObjectRotatorScript>()->dir = Vector3(0, 2, 0);
    engine.RunFrames(10);
    EXPECT_EQ(still->angularVelocity(), Vector3::zero());
    EXPECT_GT(spun->angularVelocity().y, 0.0f);
    EXPECT_NEAR(spun->angularVelocity().x, 0.0f, 1e-6f);
}
