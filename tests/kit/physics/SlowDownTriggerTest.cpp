/*
 * Moves two kinematic boxes in turn into a trigger zone and watches the global time scale. The
 * untagged one must leave it at 1, and the one tagged Target must bring it below 0.2.
 */
#include <gtest/gtest.h>

#include "kit/lifetime/TimeManagerScript.hpp"
#include "kit/physics/SlowDownTrigger.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/time/Engine.hpp"

TEST(SlowDownTrigger, OnlyItsTagStartsTheSlowMotion) {
    Engine engine;
    engine.NewScene("Test");
    GameObject::Create("Time")->AddComponent<TimeManagerScript>();
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<SlowDownTrigger>();
    GameObject* other = GameObject::Create("Other");
    // Both boxes wait five units from the zone, on opposite sides, so that moving one to the
    // origin is a fresh entry. Frames follow a move because the trigger is only noticed when
    // physics steps.
    other->transform()->SetPosition({5, 0, 0});
    other->AddComponent<BoxCollider>();
    other->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* target = GameObject::Create("Target");
    target->SetTag("Target");
    target->transform()->SetPosition({-5, 0, 0});
    target->AddComponent<BoxCollider>();
    target->AddComponent<Rigidbody>()->isKinematic = true;
    engine.RunFrames(3);

    other->transform()->SetPosition({0, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    target->transform()->SetPosition({0, 0, 0});
    engine.RunFrames(3);
    EXPECT_LT(Time::timeScale(), 0.2f);
}
