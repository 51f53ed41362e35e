#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "platform/physics/joints/CharacterJoint.hpp"
#include "platform/physics/joints/FixedJoint.hpp"
#include "platform/physics/joints/HingeJoint.hpp"
#include "platform/physics/joints/JointSystem.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct Joints : ::testing::Test {
    Engine engine;
    void SetUp() override { engine.NewScene("Test"); }

    static Rigidbody* Body(const std::string& name, Vector3 position, bool kinematic = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        return rb;
    }
    static float Gap(const Rigidbody* a, const Rigidbody* b) {
        return Vector3::Distance(a->transform()->position(), b->transform()->position());
    }
};
}  // namespace

TEST_F(Joints, HingeSwingsAtItsLengthBelowAKinematicAnchor) {
    Rigidbody* anchor = Body("Anchor", {0, 5, 0}, true);
    Rigidbody* bob = Body("Bob", {1, 5, 0});
    HingeJoint* hinge = bob->gameObject()->AddComponent<HingeJoint>();
    hinge->axis = Vector3(0, 0, 1);
    hinge->anchor = Vector3(-1, 0, 0);  // the pivot at the anchor body
    hinge->connectedBody = anchor;
    float lowest = 5;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(1.0f / 60);
        EXPECT_NEAR(Gap(anchor, bob), 1.0f, 0.05f) << "frame " << i;
        lowest = std::min(lowest, bob->transform()->position().y);
    }
    EXPECT_LT(lowest, 4.2f);                                   // it swung down rather than staying put
    EXPECT_NEAR(bob->transform()->position().z, 0.0f, 1e-3f);  // only about the hinge axis
    EXPECT_EQ(JointSystem::Find()->lastStepConstraints(), 1);
}

TEST_F(Joints, WithoutAConnectedBodyTheJointHoldsToTheWorld) {
    Rigidbody* bob = Body("Bob", {0, 3, 0});
    CharacterJoint* joint = bob->gameObject()->AddComponent<CharacterJoint>();
    joint->anchor = Vector3(0, 1, 0);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(joint->connectedAnchor, Vector3(0, 4, 0));  // taken from the anchor's first place
    EXPECT_NEAR(Vector3::Distance(bob->transform()->position(), Vector3(0, 4, 0)), 1.0f, 0.05f);
}

TEST_F(Joints, FixedJointKeepsTheRestPlacementBetweenTwoDynamicBodies) {
    Rigidbody* a = Body("A", {0, 10, 0});
    Rigidbody* b = Body("B", {2, 10, 0});
    b->gameObject()->AddComponent<FixedJoint>()->connectedBody = a;
    a->SetVelocity({0, 0, 3});
    engine.RunSeconds(1.0f);
    EXPECT_LT(a->transform()->position().y, 7.0f);  // falling together
    // The pair spins as one about its middle: B still sits where it was in A's frame.
    EXPECT_GT(Vector3::Distance(b->transform()->position(), Vector3(2, 10, 0)), 0.5f);
    EXPECT_LT(Vector3::Distance(a->transform()->InverseTransformPoint(b->transform()->position()), Vector3(2, 0, 0)),
              0.05f);
}

TEST_F(Joints, OverloadedJointBreaksAndRemovesItself) {
    Rigidbody* anchor = Body("Anchor", {0, 5, 0}, true);
    Rigidbody* load = Body("Load", {0, 4, 0});
    load->mass = 10;
    FixedJoint* joint = load->gameObject()->AddComponent<FixedJoint>();
    joint->connectedBody = anchor;
    joint->breakForce = 5;  // well under the load's weight
    engine.RunFrames(3);
    EXPECT_EQ(load->gameObject()->GetComponent<FixedJoint>(), nullptr);
    engine.RunSeconds(1.0f);
    EXPECT_LT(load->transform()->position().y, 0.0f);
}

TEST_F(Joints, BodiesTurnedKinematicOrDestroyedLeaveNoStaleConstraint) {
    // A ragdoll's limbs switch between kinematic and dynamic; one limb is lost on the way.
    Rigidbody* hip = Body("Hip", {0, 5, 0});
    hip->constraints = RigidbodyConstraints::FreezeAll;
    Rigidbody* thigh = Body("Thigh", {0, 4, 0});
    Rigidbody* shin = Body("Shin", {0, 3, 0});
    thigh->gameObject()->AddComponent<CharacterJoint>()->connectedBody = hip;
    shin->gameObject()->AddComponent<CharacterJoint>()->connectedBody = thigh;
    engine.RunFrames(10);
    EXPECT_EQ(JointSystem::Find()->lastStepConstraints(), 2);
    thigh->isKinematic = true;
    engine.RunFrames(10);  // the thigh holds the shin where it stands
    EXPECT_NEAR(Gap(thigh, shin), 1.0f, 0.05f);
    thigh->isKinematic = false;
    engine.RunFrames(10);
    EXPECT_EQ(JointSystem::Find()->lastStepConstraints(), 2);
    Object::Destroy(thigh->gameObject());
    engine.RunFrames(10);
    // The shin's joint lost its body: it holds to the world where the thigh let go.
    EXPECT_EQ(JointSystem::Find()->lastStepConstraints(), 1);
    const Vector3 held = shin->transform()->position();
    engine.RunSeconds(1.0f);
    EXPECT_LT(Vector3::Distance(shin->transform()->position(), held), 0.05f);
}
