/*
 * Checks how shots are spawned and moved along an electric path, boosted by a tap, and split off
 * at a junction. UpdateElectricity sets speed and shot count from a level and restarts the
 * spawner, which sends the first shot at once and keeps the track filled. A path keeps its own
 * shots in objects and those it set off at a junction in junctionObjects, and both go when it
 * restarts. The fixture's emitter runs on a track 16 units long, from which the expected
 * intervals, gaps and crossing times follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_ElectricShot.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "fixtures/CircuitTest.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"

namespace {

// Compares by distance, as points worked out along the track carry rounding errors.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return (a - b).magnitude() < tolerance; }

class Kiv_ElectricPathTest : public CircuitTest {
protected:
    // A path at the scene root with its own corners.
    Kiv_ElectricPath* PathThrough(const std::vector<Vector3>& corners) {
        GameObject* object = GameObject::Create("Bare");
        auto* path = object->AddComponent<Kiv_ElectricPath>();
        path->objectPrefab = f.shotTemplate;
        for (Vector3 corner : corners) {
            // Corners are children of the path object but are placed by world position. Their
            // order in waypoints is the order of travel.
            GameObject* w = GameObject::Create("W", object->transform());
            w->transform()->SetPosition(corner);
            path->waypoints.push_back(w);
        }
        return path;
    }
    // Gaps along the track from each shot to the one spawned before it.
    std::vector<float> Gaps() const {
        std::vector<Kiv_ElectricShot*> shots = f.Shots();
        std::vector<float> gaps;
        // Pairs each shot with its predecessor, so n shots give n - 1 gaps, and fewer than two
        // give none.
        for (std::size_t i = 1; i < shots.size(); ++i) {
            float gap = f.DistanceAlong(shots[i - 1]->transform()->position()) -
                        f.DistanceAlong(shots[i]->transform()->position());
            // The older shot may already have passed the first corner again. With it at 1 and the
            // next at 15, the difference of -14 becomes a gap of 2 on the track of 16.
            if (gap < 0) gap += CircuitFixture::kTrackLength;
            gaps.push_back(gap);
        }
        return gaps;
    }
};

TEST_F(Kiv_ElectricPathTest, TheTrackClosesBackOnItsFirstCorner) {
    // A 3-4-5 triangle: the sides 3 and 4 and the closing side 5 add up to 12.
    Kiv_ElectricPath* path = PathThrough({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    EXPECT_FLOAT_EQ(path->TrackLength(), 12);
    EXPECT_TRUE(Near(path->PointAt(0), {0, 0, 0}));
    EXPECT_TRUE(Near(path->PointAt(3.5f), {3, 0.5f, 0}));
    EXPECT_TRUE(Near(path->PointAt(7), {3, 4, 0}));
    // 9.5 lies 2.5 past the third corner, halfway down the closing side of 5.
    EXPECT_TRUE(Near(path->PointAt(9.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(path->PointAt(12), {0, 0, 0}));
    // Distances beyond the length stay at the end of the loop, which is the first corner. They do
    // not wrap: 20 would then be 8 along the track.
    EXPECT_TRUE(Near(path->PointAt(20), {0, 0, 0}));
    // A corner that moves bends the track at once.
    path->waypoints[1]->transform()->SetPosition({0, 0, 3});
    EXPECT_TRUE(Near(path->PointAt(1), {0, 0, 1}));
}

TEST_F(Kiv_ElectricPathTest, APathWithoutATrackOrShotsStaysEmpty) {
    struct Case {
        std::vector<Vector3> corners;
        int shots;
    };
    // Three ways to have nothing to run: a single corner, two corners on the same spot, which give
    // a length of 0, and a shot count of 0. The first two would otherwise lead to a division by
    // zero when the interval is worked out.
    for (const Case& c : {Case{{{1, 0, 1}}, 3}, Case{{{1, 0, 1}, {1, 0, 1}}, 3}, Case{{{0, 0, 0}, {2, 0, 0}}, 0}}) {
        Kiv_ElectricPath* path = PathThrough(c.corners);
        path->numberOfObjects = c.shots;
        Debug::Capture log;
        path->ToggleElectricity(true);
        engine.RunSeconds(1);
        EXPECT_TRUE(path->objects.empty());
        // One error for the whole second, so the path gives up instead of trying again on every
        // frame.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Debug::Level::Error);
    }
}

TEST_F(Kiv_ElectricPathTest, ThePowerLevelSetsSpeedAndShotCount) {
    struct Case {
        int value;
        float speed;
        int shots;
    };
    // Levels are held to 1 through 10. Speed rises evenly from 2 to 8, so level 4 gives 2 + 3 ×
    // 6/9 = 4. The shot count rises from 2 to 6 and is rounded down: level 3 gives 2 + 2 × 4/9 =
    // 2.89, so 2.
    const Case table[] = {{-3, 2, 2},     {1, 2, 2},      {2, 2.667f, 2}, {3, 3.333f, 2}, {4, 4, 3},
                          {5, 4.667f, 3}, {6, 5.333f, 4}, {7, 6, 4},      {8, 6.667f, 5}, {9, 7.333f, 5},
                          {10, 8, 6},     {11, 8, 6},     {40, 8, 6}};
    for (const Case& c : table) {
        EXPECT_NEAR(Kiv_ElectricPath::SpeedForLevel(c.value), c.speed, 1e-3f) << c.value;
        EXPECT_EQ(Kiv_ElectricPath::ShotsForLevel(c.value), c.shots) << c.value;
    }

    f.emitter->UpdateElectricity(10);
    EXPECT_EQ(f.emitter->powerLevel, 10);
    EXPECT_FLOAT_EQ(f.emitter->speed, 8);
    EXPECT_FLOAT_EQ(f.emitter->speedBackup, 8);
    EXPECT_EQ(f.emitter->numberOfObjects, 6);
    EXPECT_TRUE(f.emitter->hasStarted);
    // Track length over speed times shots: 16 / (8 × 6), a third of a second between spawns.
    EXPECT_FLOAT_EQ(f.emitter->globalSpawnInterval, 16.0f / 48);
    EXPECT_FLOAT_EQ(f.emitter->travelTimePerShot, 16.0f / 48);
    // The first shot leaves at once, coloured and sized for the level, and the battery bobs.
    ASSERT_EQ(f.Shots().size(), 1u);
    Kiv_ElectricShot* shot = f.Shots()[0];
    // Levels count from 1 and colours from 0, so level 10 shows the colour at index 9.
    EXPECT_EQ(shot->shownColor(), f.colors[9]);
    EXPECT_FLOAT_EQ(shot->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(shot->speed, 8);
    EXPECT_EQ(shot->electricPath.get(), f.emitter);
    EXPECT_EQ(shot->emittedSlot.get(), f.socket);
    // Stays null for a shot on the emitter's own track; a junction shot has the junction here.
    EXPECT_EQ(shot->instantiatedPath.get(), nullptr);
    EXPECT_FLOAT_EQ(shot->travelTime, 16.0f / 8 / 6);
    EXPECT_EQ(f.batteryAnim->currentState(), "Kiv_Battery_Bob");
}

TEST_F(Kiv_ElectricPathTest, TheSpawnerFillsTheTrackEvenlyAndKeepsItFull) {
    struct Case {
        int level;
        float speed;
        int shots;
    };
    // The same emitter is used for all cases, so each also tests a restart from the one before.
    // Level 6 has to stay last: its four shots are what the final check counts on.
    for (Case c : {Case{1, 2, 2}, Case{10, 8, 6}, Case{6, 5.333f, 4}}) {
        SCOPED_TRACE(c.level);
        f.emitter->UpdateElectricity(c.level);
        const float interval = CircuitFixture::kTrackLength / (c.speed * static_cast<float>(c.shots));
        // Long enough for every shot to leave. At level 1 the interval is 16 / (2 × 2) = 4 s, so
        // this runs for 8.2 s.
        engine.RunSeconds(interval * static_cast<float>(c.shots) + 0.2f);
        ASSERT_EQ(f.Shots().size(), static_cast<std::size_t>(c.shots));
        engine.RunSeconds(20);
        ASSERT_EQ(f.Shots().size(), static_cast<std::size_t>(c.shots));
        // One interval of travel between neighbours, to within the frame the timer waits for.
        const std::vector<float> gaps = Gaps();
        for (float gap : gaps) {
            EXPECT_NEAR(gap, gaps[0], 1e-2f);
            // The gap should be the track divided by the shots, 8 at level 1. A spawn can be up to
            // one frame late, during which the shot ahead travels speed / 60.
            EXPECT_NEAR(gap, c.speed * interval, c.speed / 60 + 1e-2f);
        }
    }
    // A shot that goes by other means frees its place, and the spawner fills it again.
    Object::Destroy(f.Shots()[1]->gameObject());
    // One second is more than the 0.75 s interval of level 6, so the free place must be filled by
    // now.
    engine.RunSeconds(1);
    EXPECT_EQ(f.Shots().size(), 4u);
}

TEST_F(Kiv_ElectricPathTest, ANewLevelStartsAgainFromTheFirstCorner) {
    f.emitter->UpdateElectricity(1);
    engine.RunSeconds(5);  // both shots out, and a junction shot made from the first
    ASSERT_EQ(f.Shots().size(), 2u);
    ASSERT_FALSE(f.emitter->junctionObjects.empty());
    // The references are copied because the path empties its lists on a restart. A copy turns
    // false once its object is destroyed.
    std::vector<Ref<GameObject>> old = f.emitter->objects;
    old.insert(old.end(), f.emitter->junctionObjects.begin(), f.emitter->junctionObjects.end());

    f.emitter->UpdateElectricity(3);
    EXPECT_TRUE(f.emitter->junctionObjects.empty());
    ASSERT_EQ(f.Shots().size(), 1u);
    // The lists are empty at once, but the objects themselves are only gone after the next frame.
    engine.RunFrames(1);
    for (const Ref<GameObject>& shot : old) EXPECT_FALSE(shot);
    EXPECT_LT(f.DistanceAlong(f.Shots()[0]->transform()->position()), 0.5f);
    EXPECT_FLOAT_EQ(f.Shots()[0]->speed, f.emitter->speed);
}

TEST_F(Kiv_ElectricPathTest, SwitchingOffTakesEveryShotAway) {
    f.emitter->UpdateElectricity(5);
    engine.RunSeconds(3);
    std::vector<Ref<GameObject>> old = f.emitter->objects;
    ASSERT_FALSE(old.empty());
    f.emitter->ToggleElectricity(false);
    EXPECT_FALSE(f.emitter->hasStarted);
    EXPECT_TRUE(f.emitter->objects.empty());
    // At level 5 a shot is due about every 1.14 s, so a spawner left running would show up within
    // these 3 s.
    engine.RunSeconds(3);
    for (const Ref<GameObject>& shot : old) EXPECT_FALSE(shot);
    EXPECT_TRUE(f.emitter->objects.empty());

    // Switching on restarts the spawner; a path that goes takes its shots with it.
    f.emitter->ToggleElectricity(true);
    engine.RunSeconds(1);
    old = f.emitter->objects;
    ASSERT_FALSE(old.empty());
    Object::Destroy(f.emitter->gameObject());
    engine.RunFrames(2);
    for (const Ref<GameObject>& shot : old) EXPECT_FALSE(shot);
}

TEST_F(Kiv_ElectricPathTest, AnEmptySocketSendsShotsWithoutABob) {
    // Both fields are cleared, so the socket agrees with itself that it holds no part to animate.
    f.socket->slottedPart = nullptr;
    f.socket->slotted = false;
    f.emitter->UpdateElectricity(1);
    EXPECT_EQ(f.Shots().size(), 1u);
    EXPECT_NE(f.batteryAnim->currentState(), "Kiv_Battery_Bob");
}

// Adds a circuit manager to the scene, through which floor taps reach the running path, and counts
// the boosts it announces.
class Kiv_ElectricPathBoostTest : public Kiv_ElectricPathTest {
protected:
    void SetUp() override {
        Kiv_ElectricPathTest::SetUp();
        // Deleted before the manager's first frame, so that no save is restored into the test.
        Files::Delete(DataFolder::Combine(Kiv_CircuitManager::kSaveFileName));
        manager = GameObject::Create("CircuitManager")->AddComponent<Kiv_CircuitManager>();
        manager->OnBoosted.AddListener([this] { ++boosts; });
        engine.RunFrames(1);
    }
    void TapFloor() { CircuitFixture::Tap(engine, CircuitFixture::Pixel({10, 0, 10})); }

    Kiv_CircuitManager* manager = nullptr;
    int boosts = 0;
};

TEST_F(Kiv_ElectricPathBoostTest, AFloorTapDoublesTheSpeedForHalfASecond) {
    f.emitter->UpdateElectricity(4);
    engine.RunSeconds(2);
    TapFloor();  // press frame and release frame
    EXPECT_EQ(boosts, 1);
    EXPECT_FLOAT_EQ(f.emitter->speed, 8);
    EXPECT_FLOAT_EQ(f.emitter->currentMultiplier, 2);
    for (Kiv_ElectricShot* shot : f.Shots()) EXPECT_FLOAT_EQ(shot->speed, 8);
    // Counted after the tap's own two frames, so the half second has run out for the path and for
    // shots already under way.
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(f.emitter->speed, 4);
    EXPECT_FLOAT_EQ(f.emitter->currentMultiplier, 1);
    for (Kiv_ElectricShot* shot : f.Shots()) EXPECT_FLOAT_EQ(shot->speed, 4);
}

TEST_F(Kiv_ElectricPathBoostTest, BoostsNeverStack) {
    f.emitter->UpdateElectricity(4);
    engine.RunSeconds(1);
    float top = 0;
    auto watch = [&] {
        // Both the path and its shots are watched, since each has a speed of its own that a second
        // boost could double again, from 8 to 16.
        top = std::max(top, f.emitter->speed);
        for (Kiv_ElectricShot* shot : f.Shots()) top = std::max(top, shot->speed);
    };
    TapFloor();
    int frames = 2;                  // counted from the frame of the first press
    for (; frames < 18; ++frames) {  // the second tap comes 0.3 s after the first
        watch();
        engine.RunFrames(1);
    }
    TapFloor();
    frames += 2;
    EXPECT_EQ(boosts, 2);
    // The frame limit ends the loop if the speed never falls back, and the time check below then
    // fails.
    while (f.emitter->speed > 4 && frames < 120) {
        watch();
        engine.RunFrames(1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(top, 8);
    // Boosted until half a second after the second tap, 0.8 s after the first.
    EXPECT_NEAR(static_cast<float>(frames) / 60, 0.8f, 1.5f / 60);
}

TEST_F(Kiv_ElectricPathBoostTest, OnlyATapOnTheFloorOfARunningPathBoosts) {
    TapFloor();  // the path is off
    EXPECT_EQ(boosts, 0);
    // A path never given a level still has its starting speed of 1, and the tap leaves it there.
    EXPECT_FLOAT_EQ(f.emitter->speed, 1);

    f.emitter->UpdateElectricity(1);
    CircuitFixture::Tap(engine, CircuitFixture::Pixel({30, 0, 0}));  // the table
    EXPECT_EQ(boosts, 0);
    EXPECT_FLOAT_EQ(f.emitter->speed, 2);
    TapFloor();
    EXPECT_EQ(boosts, 1);
}

class Kiv_ElectricPathJunctionTest : public Kiv_ElectricPathTest {
protected:
    // Runs until the emitter's first shot has crossed the junction (0.75 s at level 1).
    void FirstCrossing() {
        f.emitter->UpdateElectricity(1);
        engine.RunSeconds(1);
    }
};

TEST_F(Kiv_ElectricPathJunctionTest, AnAllowedShotSpawnsAJunctionShotOwnedByItsPath) {
    FirstCrossing();
    ASSERT_EQ(f.JunctionShots().size(), 1u);
    Kiv_ElectricShot* shot = f.JunctionShots()[0];
    EXPECT_EQ(shot->electricPath.get(), f.emitter);
    EXPECT_EQ(shot->instantiatedPath.get(), f.junction);
    EXPECT_EQ(shot->emittedSlot.get(), f.socket);
    EXPECT_FLOAT_EQ(shot->speed, 2);
    EXPECT_EQ(shot->shownColor(), f.colors[0]);
    // Worked out from the junction's own loop length and not from the emitter's track.
    EXPECT_FLOAT_EQ(shot->travelTime, CircuitFixture::kJunctionLength / 2 / 5);
    EXPECT_EQ(f.junction->source(), f.emitter);
    EXPECT_EQ(f.junction->powerLevel, 1);
    EXPECT_EQ(f.junctionAnim->currentState(), "Kiv_Junction_Bob");
    // It runs along the junction's loop, not the emitter's track.
    EXPECT_LT(shot->transform()->position().z, -0.1f);
    EXPECT_NEAR(shot->transform()->position().x, 2, 1e-3f);
    // The shot that set this off goes on along its own track and is still the only one there.
    EXPECT_EQ(f.Shots().size(), 1u);
}

TEST_F(Kiv_ElectricPathJunctionTest, AJunctionShotSurvivesItsFirstReturnAndEndsAtTheSecond) {
    Debug::Capture log;
    FirstCrossing();
    ASSERT_EQ(f.JunctionShots().size(), 1u);
    Ref<GameObject> shot = f.emitter->junctionObjects[0];
    // It starts inside the junction's volume, where emitter shots cross: that is its first
    // return, which only marks it.
    EXPECT_TRUE(shot->GetComponent<Kiv_ElectricShot>()->hasLooped);
    EXPECT_EQ(log.Count("Just looped"), 1);

    // A lap takes 10.24 / 2 = 5.12 s and began at about 0.75 s. After this run some 4.45 s of it
    // are over, and after the next 5.25 s, so the second return falls between the two checks.
    engine.RunSeconds(4.2f);  // most of a lap of 10.24 at speed 2
    ASSERT_TRUE(shot);
    EXPECT_FALSE(log.Contains("Shot returned and destroyed at junction"));
    engine.RunSeconds(0.8f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(log.Count("Shot returned and destroyed at junction"), 1);
    // The list need not be empty: the emitter's second shot leaves at 4 s and crosses at 4.75 s,
    // which adds another. What must not remain is an entry for the destroyed one.
    for (const Ref<GameObject>& entry : f.emitter->junctionObjects) EXPECT_NE(entry.get(), nullptr);
}

TEST_F(Kiv_ElectricPathJunctionTest, ShotsOfOtherPathsPassTheJunction) {
    Kiv_ElectricPath* other = PathThrough({{9, 0, 9}, {12, 0, 9}});
    // Replaces the list, so the emitter is no longer among the paths that the junction answers to.
    f.junction->allowedPaths = {other};
    FirstCrossing();
    engine.RunSeconds(0.5f);
    EXPECT_TRUE(f.emitter->junctionObjects.empty());
    // After 1.5 s at speed 2 the shot is about 3 along, well past the junction at 1.5, so it was
    // neither stopped nor used up.
    EXPECT_GT(f.DistanceAlong(f.Shots()[0]->transform()->position()), 2.5f);
    EXPECT_EQ(f.junction->source(), nullptr);
}

TEST_F(Kiv_ElectricPathJunctionTest, TheJunctionFollowsItsSourceSpeedAndBoost) {
    // The emitter's shot carries a boost of its own: the junction shot takes it on.
    f.emitter->UpdateElectricity(1);
    // Three times the speed of 2 gives 6, so the shot covers the 1.5 to the junction in 0.25 s,
    // within the half second that follows.
    f.Shots()[0]->BoostSpeed(3);
    engine.RunSeconds(0.5f);
    ASSERT_EQ(f.JunctionShots().size(), 1u);
    Kiv_ElectricShot* shot = f.JunctionShots()[0];
    EXPECT_TRUE(shot->isBoosted);
    // The junction shot takes the boosted speed of the shot that set it off, not the emitter's 2,
    // and shows the boosted colour in place of the level's.
    EXPECT_FLOAT_EQ(shot->speed, 6);
    EXPECT_EQ(shot->shownColor(), (Color{0, 0, 0, 1}));

    // The junction takes its source's speed at every frame tick.
    f.emitter->speed = 5;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(f.junction->speed, 5);
}

}  // namespace
