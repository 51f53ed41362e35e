/*
 * Spawns ropes from a segment template and checks how many segments appear, how they are named,
 * placed and jointed, and which ends are held. The fixture supplies the template, an empty parent
 * that collects the segments, and a spawner away from the origin. Spawn builds the rope during the
 * call, while RequestSpawn and RequestReset are followed by a frame before their result is read.
 */
#include <gtest/gtest.h>

#include "kit/physics/SpawnRope.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/joints/CharacterJoint.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct SpawnRopes : ::testing::Test {
    Engine engine;
    GameObject* segment = nullptr;
    GameObject* parent = nullptr;
    SpawnRope* spawner = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        segment = GameObject::CreateTemplate("Segment");
        segment->SetTag("Rope");
        segment->AddComponent<Rigidbody>();
        segment->AddComponent<SphereCollider>()->radius = 0.1f;
        segment->AddComponent<CharacterJoint>();
        parent = GameObject::Create("Rope");
        GameObject* at = GameObject::Create("Spawner");
        at->transform()->SetPosition({2, 5, -1});
        spawner = at->AddComponent<SpawnRope>();
    }
    // Looks a segment up by child order, which starts at 0, while segment names start at 1:
    // Part(3) is the segment named 4.
    Rigidbody* Part(int i) const { return parent->transform()->GetChild(i)->gameObject()->GetComponent<Rigidbody>(); }
};
}  // namespace

TEST_F(SpawnRopes, UnitLengthMakesFourChainedSegmentsNamedInOrder) {
    // Length 1 divided by spacing 0.21 is about 4.76, and the fraction is dropped, which leaves
    // four segments.
    spawner->Configure(segment, parent, 1, 0.21f);
    spawner->Spawn();
    ASSERT_EQ(parent->transform()->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        GameObject* part = parent->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(part->name, std::to_string(i + 1));
        EXPECT_NEAR(part->transform()->position().x, 2.0f, 1e-5f);
        EXPECT_NEAR(part->transform()->position().z, -1.0f, 1e-5f);
        // The first segment hangs one spacing below the spawner, not at it: y is 4.79 for i = 0
        // and 4.16 for i = 3.
        EXPECT_NEAR(part->transform()->position().y, 5.0f - 0.21f * static_cast<float>(i + 1), 1e-5f);
        CharacterJoint* joint = part->GetComponent<CharacterJoint>();
        if (i == 0) {
            // The template carries a joint, but the top segment has no predecessor to connect to,
            // so it must end up without one.
            EXPECT_EQ(joint, nullptr);
        } else {
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(joint->connectedBody.get(), Part(i - 1));
        }
    }
}

TEST_F(SpawnRopes, WideSpacingOrNoSpacingBuildsNothing) {
    // A spacing of 2 on a length of 1 gives half a segment, which rounds down to none. A spacing
    // of 0 cannot be divided by and is refused with a logged message.
    spawner->Configure(segment, parent, 1, 2.0f);
    spawner->Spawn();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    Debug::Capture capture;
    spawner->Configure(segment, parent, 1, 0.0f);
    spawner->Spawn();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(capture.Contains("SpawnRope on Spawner needs a segment spacing above 0"));
}

TEST_F(SpawnRopes, SnappedEndsHoldTheRopeWhileItHangs) {
    spawner->Configure(segment, parent, 1, 0.21f);
    spawner->SetSnaps(true, false);
    spawner->RequestSpawn();
    engine.Frame(1.0f / 60);
    ASSERT_EQ(parent->transform()->childCount(), 4);
    EXPECT_EQ(Part(0)->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(Part(3)->constraints, RigidbodyConstraints::None);
    const Vector3 top = Part(0)->transform()->position();
    engine.RunSeconds(2.0f);
    EXPECT_LT(Vector3::Distance(Part(0)->transform()->position(), top), 1e-4f);
    // Three links of 0.21 separate the first and last segment, so a taut rope reaches 0.63; the
    // extra 0.05 allows for some stretch in the joints.
    EXPECT_LT(Vector3::Distance(Part(3)->transform()->position(), top), 3 * 0.21f + 0.05f);
}

TEST_F(SpawnRopes, ResetRemovesEveryRopeSegmentThenSpawnsAnew) {
    spawner->Configure(segment, parent, 1, 0.5f);  // two segments
    spawner->Spawn();
    spawner->RequestReset();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    // Both requests fall into the same frame. Two segments afterwards show that the reset does not
    // remove the rope spawned along with it.
    spawner->RequestReset();
    spawner->RequestSpawn();
    engine.Frame(1.0f / 60);
    ASSERT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name, "1");
    spawner->SetSnaps(false, true);
    spawner->Spawn();  // names 3 and 4; the last one is held
    EXPECT_EQ(Part(3)->constraints, RigidbodyConstraints::FreezeAll);
}
