#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Lines = std::vector<std::string>;

// Fixed step = frame step, so every frame runs exactly one physics step.
struct Triggers : ::testing::Test {
    Engine engine;
    Lines log;
    void SetUp() override {
        engine.NewScene("Test");
        Time::SetFixedDeltaTime(1.0f / 60);
    }
    Lines Step() {
        log.clear();
        engine.Frame(1.0f / 60);
        return log;
    }
};
}  // namespace

TEST_F(Triggers, KinematicBodyEntersStaysAndLeavesAStaticTrigger) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* mover = MakeBox("Mover", {5, 0, 0}, &log);
    MakeKinematic(mover);
    EXPECT_TRUE(Step().empty());

    mover->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Step(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    EXPECT_EQ(Step(), (Lines{"Zone stay Mover", "Mover stay Zone"}));
    EXPECT_EQ(Step(), (Lines{"Zone stay Mover", "Mover stay Zone"}));

    mover->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(Step(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
    EXPECT_TRUE(Step().empty());
}

TEST_F(Triggers, StayComesOncePerPhysicsStepNotPerFrame) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    MakeKinematic(MakeBox("Mover", {0.2f, 0, 0}, &log));
    Step();
    log.clear();
    Time::SetFixedDeltaTime(1.0f / 30);
    for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(CountOf(log, "Zone stay Mover"), 3);
}

TEST_F(Triggers, CollidersWithoutABodyNeverReport) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    MakeBox("Wall", {0.5f, 0, 0}, &log);
    MakeBox("OtherZone", {-0.5f, 0, 0}, &log, true);
    EXPECT_TRUE(Step().empty());
    EXPECT_TRUE(Step().empty());
}

TEST_F(Triggers, SolidKinematicPairsDoNotReport) {
    MakeKinematic(MakeBox("A", {0, 0, 0}, &log));
    MakeKinematic(MakeBox("B", {0.5f, 0, 0}, &log));
    EXPECT_TRUE(Step().empty());
}

TEST_F(Triggers, TwoTriggersReportWhenOneHasABody) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    MakeKinematic(MakeBox("Probe", {0.5f, 0, 0}, &log, true));
    EXPECT_EQ(Step(), (Lines{"Zone enter Probe", "Probe enter Zone"}));
}

TEST_F(Triggers, DisabledReceiversStillGetMessages) {
    MakeBox("Zone", {0, 0, 0}, &log, true)->GetComponent<MessageLog>()->SetEnabled(false);
    MakeKinematic(MakeBox("Mover", {0.5f, 0, 0}));
    EXPECT_EQ(Step(), (Lines{"Zone enter Mover"}));
}

TEST_F(Triggers, TheBodysObjectAlsoGetsItsChildCollidersMessages) {
    GameObject* root = GameObject::Create("Unit");
    root->AddComponent<MessageLog>()->lines = &log;
    MakeKinematic(root);
    MakeBox("Sensor", {0, 0, 0}, &log, true, root->transform());
    MakeBox("Zone", {0.5f, 0, 0}, &log, false);
    // The zone has no body of its own; the sensor belongs to the unit's body.
    EXPECT_EQ(Step(), (Lines{"Sensor enter Zone", "Unit enter Zone", "Zone enter Sensor"}));
}

TEST_F(Triggers, CollidersOfOneBodyNeverPairUp) {
    GameObject* root = MakeBox("Unit", {0, 0, 0}, &log);
    MakeKinematic(root);
    MakeBox("Sensor", {0, 0, 0}, &log, true, root->transform());
    EXPECT_TRUE(Step().empty());
}

TEST_F(Triggers, DeactivatingOrDestroyingGivesNoExit) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* a = MakeBox("A", {0.3f, 0, 0}, &log);
    GameObject* b = MakeBox("B", {-0.3f, 0, 0}, &log);
    MakeKinematic(a);
    MakeKinematic(b);
    Step();
    a->SetActive(false);
    Object::Destroy(b);
    engine.Frame(1.0f / 60);  // b goes at the end of this frame
    log.clear();
    EXPECT_TRUE(Step().empty());

    // Back in the world, it is a new arrival.
    a->SetActive(true);
    EXPECT_EQ(Step(), (Lines{"Zone enter A", "A enter Zone"}));
}

TEST_F(Triggers, DisablingTheColliderTakesItOutWithoutAnExit) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* a = MakeBox("A", {0.3f, 0, 0}, &log);
    MakeKinematic(a);
    Step();
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(Step().empty());
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Step(), (Lines{"Zone enter A", "A enter Zone"}));
}

TEST_F(Triggers, ResizingATriggerBoxTakesEffectAtTheNextStep) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, &log, true)->GetComponent<BoxCollider>();
    MakeKinematic(MakeBox("Mover", {2, 0, 0}, &log));
    EXPECT_TRUE(Step().empty());
    zone->size = {4, 1, 1};
    EXPECT_EQ(Step(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    zone->center = {-3, 0, 0};
    EXPECT_EQ(Step(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(Triggers, TurningATriggerSolidEndsItsTriggerPairs) {
    auto* zone = MakeBox("Zone", {0, 0, 0}, &log, true)->GetComponent<BoxCollider>();
    MakeKinematic(MakeBox("Mover", {0.5f, 0, 0}, &log));
    Step();
    zone->isTrigger = false;
    EXPECT_EQ(Step(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(Triggers, AddingABodyLaterMakesAPairReport) {
    MakeBox("Zone", {0, 0, 0}, &log, true);
    GameObject* crate = MakeBox("Crate", {0.5f, 0, 0}, &log);
    EXPECT_TRUE(Step().empty());
    MakeKinematic(crate);
    EXPECT_EQ(Step(), (Lines{"Zone enter Crate", "Crate enter Zone"}));
    Object::DestroyImmediate(crate->GetComponent<Rigidbody>());
    // Without its body the pair no longer counts; both are still there, so they hear it end.
    EXPECT_EQ(Step(), (Lines{"Zone exit Crate", "Crate exit Zone"}));
}

TEST_F(Triggers, ScaleAndSpheresCount) {
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->isTrigger = true;
    ball->AddComponent<MessageLog>()->lines = &log;
    MakeKinematic(MakeBox("Mover", {1.5f, 0, 0}, &log));
    EXPECT_TRUE(Step().empty());
    ball->transform()->SetLocalScale({3, 3, 3});
    EXPECT_EQ(Step(), (Lines{"Ball enter Mover", "Mover enter Ball"}));
}

TEST_F(Triggers, AReceiverDestroyingTheOtherSideStopsItsMessages) {
    struct Destroyer : MonoBehaviour {
        void OnTriggerEnter(Collider* other) override { Object::DestroyImmediate(other->gameObject()); }
    };
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, nullptr, true);
    zone->AddComponent<Destroyer>();
    GameObject* mover = MakeBox("Mover", {0.5f, 0, 0}, &log);
    MakeKinematic(mover);
    Ref<GameObject> moverRef = mover;
    EXPECT_TRUE(Step().empty());
    EXPECT_FALSE(moverRef);
    EXPECT_TRUE(Step().empty());
}
