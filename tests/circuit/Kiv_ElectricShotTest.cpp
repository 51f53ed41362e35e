/*
 * Checks how an electric shot reacts to sockets, to other shots, to power levels and to speed
 * boosts. The fixture helper clones the shot template, ties the clone to the emitter and one
 * socket, and files it in whichever emitter list the test asks for. Remove reads that shared
 * state: the socket decides whether the shot is spared once, and the list decides whether it can
 * be destroyed at all. The tests follow those choices through captured log lines, then run frames
 * before checking whether the object still exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_ElectricShot.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "fixtures/CircuitTest.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace {

const Color kBlack{0, 0, 0, 1};

// Shot returns a plain pointer, so tests that expect destruction keep it in a Ref, which turns
// false once the object is gone.
class Kiv_ElectricShotTest : public CircuitTest {
protected:
    // Selects the emitter list that will own the clone. None leaves it in neither, which is the
    // case where Remove finds nothing to destroy.
    enum class List { Objects, Junction, None };
    // A shot of the emitter (not switched on) at `at`, listed where asked.
    Kiv_ElectricShot* Shot(List list, Vector3 at = {10, 0.5f, 10}) {
        GameObject* copy = Object::Instantiate(f.shotTemplate, at, Quaternion::identity());
        auto* shot = copy->GetComponent<Kiv_ElectricShot>();
        shot->electricPath = f.emitter;
        shot->emittedSlot = f.socket;
        shot->SetShotColor(1);
        if (list == List::Objects) f.emitter->objects.push_back(copy);
        if (list == List::Junction) f.emitter->junctionObjects.push_back(copy);
        return shot;
    }
    // Keeps the texts in logging order, so comparing with a whole Lines value also fails on an
    // extra, missing or swapped message.
    static std::vector<std::string> Texts(const Debug::Capture& log) {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines()) texts.push_back(line.text);
        return texts;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(Kiv_ElectricShotTest, TheOwnSocketMarksTheFirstRequestAndDestroysAtTheSecond) {
    struct Case {
        List list;
        const char* destroyed;
    };
    for (Case c : {Case{List::Objects, "Shot returned and destroyed"},
                   Case{List::Junction, "Shot returned and destroyed at junction"}}) {
        Ref<Kiv_ElectricShot> shot = Shot(c.list);
        Debug::Capture log;
        // The shot starts at its own socket, so the first request has to be forgiven: it sets
        // hasLooped and nothing else.
        shot->Remove(f.socket);
        EXPECT_EQ(Texts(log), (Lines{"Same Slot", "Just looped"}));
        EXPECT_TRUE(shot->hasLooped);
        // Running a frame gives a wrongly requested destruction the chance to show; without it the
        // next check could pass too early.
        engine.RunFrames(1);
        ASSERT_TRUE(shot);

        log.Clear();
        shot->Remove(f.socket);
        EXPECT_EQ(Texts(log), (Lines{"Same Slot", c.destroyed}));
        // The list entry is gone as soon as Remove returns, while the object itself is checked
        // after the next frame.
        EXPECT_TRUE(f.emitter->objects.empty());
        EXPECT_TRUE(f.emitter->junctionObjects.empty());
        engine.RunFrames(1);
        EXPECT_FALSE(shot);
    }
}

TEST_F(Kiv_ElectricShotTest, AnotherSocketDestroysAtOnce) {
    Ref<Kiv_ElectricShot> shot = Shot(List::Objects);
    Debug::Capture log;
    shot->Remove(nullptr);  // no socket is another socket than the shot's own
    EXPECT_EQ(Texts(log), (Lines{"Different Slot", "Shot returned and destroyed"}));
    engine.RunFrames(1);
    EXPECT_FALSE(shot);

    // Two absent sockets are the same socket.
    Ref<Kiv_ElectricShot> orphan = Shot(List::Objects);
    orphan->emittedSlot = nullptr;
    log.Clear();
    orphan->Remove(nullptr);
    EXPECT_EQ(Texts(log), (Lines{"Same Slot", "Just looped"}));
}

TEST_F(Kiv_ElectricShotTest, AShotItsOwnerNoLongerListsLivesOn) {
    Ref<Kiv_ElectricShot> shot = Shot(List::None);
    Debug::Capture log;
    shot->Remove(f.socket);
    // hasLooped is already set, so this call gets past the first-time pardon. It logs just "Same
    // Slot", because neither emitter list holds the shot and no destroy message follows.
    shot->Remove(f.socket);
    shot->Remove(nullptr);
    EXPECT_EQ(Texts(log), (Lines{"Same Slot", "Just looped", "Same Slot", "Different Slot"}));
    engine.RunFrames(1);
    EXPECT_TRUE(shot);
}

TEST_F(Kiv_ElectricShotTest, EmitterShotsThatTouchBothSurvive) {
    // Both shots use the default position, so their colliders overlap from the start.
    Ref<Kiv_ElectricShot> a = Shot(List::Objects);
    Ref<Kiv_ElectricShot> b = Shot(List::Objects);
    Debug::Capture log;
    engine.RunFrames(3);
    // One message per shot gives two. Despite its wording, both objects and both list entries
    // remain.
    EXPECT_EQ(log.Count("Same type object removed"), 2);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(f.emitter->objects.size(), 2u);
}

TEST_F(Kiv_ElectricShotTest, TheLevelSetsColourAndSize) {
    Kiv_ElectricShot* shot = Shot(List::None);
    struct Case {
        int level;
        float scale;
    };
    // The size grows evenly from 1 at level 1 to 1.5 at level 10, that is 1 + 0.5 * (level - 1) /
    // 9. Level 5 gives 1 + 2 / 9, about 1.2222222.
    for (Case c : {Case{1, 1}, Case{5, 1.2222222f}, Case{10, 1.5f}}) {
        shot->SetShotColor(c.level);
        EXPECT_EQ(shot->shownColor(), f.colors[static_cast<std::size_t>(c.level - 1)]);
        EXPECT_FLOAT_EQ(shot->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(shot->transform()->localScale().z, c.scale);
        EXPECT_EQ(shot->level(), c.level);
    }
    // Even a factor of 1 counts as a boost for the colour: black overrides the level's own colour
    // until RemoveBoost.
    shot->BoostSpeed(1);
    shot->SetShotColor(3);
    EXPECT_EQ(shot->shownColor(), kBlack);

    // A level without a colour is reported and shown with the nearest colour there is.
    shot->RemoveBoost();
    Debug::Capture log;
    shot->SetShotColor(14);
    // Level 14 falls back to the tenth colour, index 9, and its size stops at the level 10 value
    // too.
    EXPECT_EQ(shot->shownColor(), f.colors[9]);
    EXPECT_FLOAT_EQ(shot->transform()->localScale().x, 1.5f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Debug::Level::Error);
    EXPECT_NE(log.Lines()[0].text.find("no colour for power level 14"), std::string::npos);
}

TEST_F(Kiv_ElectricShotTest, ABoostMultipliesOnceAndComesOffAgain) {
    Kiv_ElectricShot* shot = Shot(List::None);
    shot->SetShotColor(4);
    shot->UpdateSpeed(4);
    shot->BoostSpeed(2);
    EXPECT_FLOAT_EQ(shot->speed, 8);
    EXPECT_TRUE(shot->isBoosted);
    EXPECT_EQ(shot->shownColor(), kBlack);
    // Repeating the same factor must not compound: the speed stays 4 * 2 = 8 rather than becoming
    // 16.
    shot->BoostSpeed(2);
    EXPECT_FLOAT_EQ(shot->speed, 8);
    shot->RemoveBoost();
    EXPECT_FLOAT_EQ(shot->speed, 4);
    EXPECT_FALSE(shot->isBoosted);
    EXPECT_FLOAT_EQ(shot->ampVal, 1);
    EXPECT_EQ(shot->shownColor(), f.colors[3]);

    // A new factor replaces the old one instead of multiplying it.
    shot->BoostSpeed(2);
    shot->BoostSpeed(3);
    // The new factor applies to the unboosted speed, 4 * 3 = 12. Stacking on the earlier boost
    // would give 8 * 3 = 24.
    EXPECT_FLOAT_EQ(shot->speed, 12);
    shot->RemoveBoost();
    EXPECT_FLOAT_EQ(shot->speed, 4);

    // Taking off a boost that never sped the shot up leaves its speed alone.
    shot->RemoveBoost();
    EXPECT_FLOAT_EQ(shot->speed, 4);
    shot->BoostSpeed(1);
    shot->RemoveBoost();
    EXPECT_FLOAT_EQ(shot->speed, 4);
}

TEST_F(Kiv_ElectricShotTest, AtItsOwnSocketTheMeshHidesOnlyOnceLooped) {
    Kiv_ElectricShot* shot = Shot(List::None);
    // Before the first loop a hide request from the shot's own socket is ignored, while one from a
    // different socket, here null, works at once.
    shot->ToggleMesh(false, f.socket);
    EXPECT_TRUE(shot->mesh->activeSelf());
    shot->ToggleMesh(false, nullptr);
    EXPECT_FALSE(shot->mesh->activeSelf());
    shot->ToggleMesh(true, nullptr);
    shot->hasLooped = true;
    shot->ToggleMesh(false, f.socket);
    EXPECT_FALSE(shot->mesh->activeSelf());
}

TEST_F(Kiv_ElectricShotTest, TheColliderComesOnAfterASecond) {
    Kiv_ElectricShot* shot = Shot(List::None);
    shot->col->SetEnabled(false);
    shot->StartCoroutine(shot->_EnableCollider());
    // The two runs bracket the delay: at 0.9 seconds the collider is still off, at 1.1 seconds it
    // is on.
    engine.RunSeconds(0.9f);
    EXPECT_FALSE(shot->col->enabled());
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(shot->col->enabled());
}

}  // namespace
