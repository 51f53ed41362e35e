/*
 * Covers the player's side of a battle: the strips that fire soldiers from docked parts, the
 * upgrades that set their pace, the stored sockets, and the fights of the soldiers with enemies
 * and towers. Shots are recognised by instance ids: the ids already present go into a set, and a
 * unit whose id is new counts as a shot. Tests that fire first build the scene, dismiss the start
 * screen and then slot parts. The fight test skips the strips and places soldiers and enemies by
 * hand through the two helpers.
 */
#include <set>

#include <gtest/gtest.h>

#include "battle/BattleTest.hpp"
#include "battle/UpgradeController.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "battle/Zun_StripController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Time.hpp"

namespace {
using StripTest = BattleTest;

void StoreAndLoad(UpgradeController* upgrades, int fireRate, int speed) {
    // The levels reach the controller by way of the stored preferences, so LoadData has to follow
    // both writes.
    PlayerPrefs::SetInt("SyrupLevel", fireRate);
    PlayerPrefs::SetInt("MilkLevel", speed);
    upgrades->LoadData();
}

TEST_F(StripTest, FireIntervalAndUnitSpeedFollowTheirUpgradeLevels) {
    Build();
    struct Case {
        int level, max;
        float interval, speed;
    };
    // Both values run in a straight line from level 1 to the maximum. Level 15 of 30 is 14/29 of
    // the way: the interval drops from 1 to about 0.614 s and the speed rises from 15 to about
    // 36.7. Level 40 is held at the values of level 30, and a maximum of 1, where the divisor
    // would be zero, gives the starting values.
    const Case cases[] = {{1, 30, 1.0f, 15},
                          {15, 30, 1 - 0.8f * 14 / 29, 15 + 45.0f * 14 / 29},
                          {30, 30, 0.2f, 60},
                          {40, 30, 0.2f, 60},
                          {5, 1, 1.0f, 15}};
    for (const Case& c : cases) {
        f.upgrades->MaxUpgradeLevel = c.max;
        StoreAndLoad(f.upgrades, c.level, c.level);
        EXPECT_FLOAT_EQ(Zun_StripController::FireInterval(), c.interval) << c.level;
        EXPECT_FLOAT_EQ(Zun_PlayerUnitController::SpeedFor(1), c.speed) << c.level;
    }
    EXPECT_NEAR(1 - 0.8f * 14 / 29, 0.614f, 0.0005f);
    // With no upgrade controller in the scene both static functions fall back to their level 1
    // values, so callers need not check for one.
    Object::DestroyImmediate(f.upgrades->gameObject());
    EXPECT_FLOAT_EQ(Zun_StripController::FireInterval(), 1.0f);
    EXPECT_FLOAT_EQ(Zun_PlayerUnitController::SpeedFor(1), 15.0f);
}

TEST_F(StripTest, ThreeLoadedSocketsFireAFifthOfASecondApartThenPause) {
    Build({.fireRateLevel = 30, .unlockAll = true});
    f.DismissStartScreen(engine);
    // Docked by the save-file reader's road; only the first slotting by the player starts waves.
    for (Kiv_Slot* socket : f.sockets[1]) socket->SlotPart(f.board.Add(engine, Kiv_PartType::Soldier, 2));
    engine.RunSeconds(1.1f);
    // The count adds up part levels, not sockets: three soldiers of level 2 make 6.
    EXPECT_EQ(f.strips[1]->activeSlotCount, 6);
    EXPECT_EQ(f.battle->activeSlotsOnStrips, 6);
    std::set<int> seen;
    // Units fired during the warm-up are marked as seen, so that only shots made while the clock
    // is read get a time.
    for (const auto& unit : f.battle->activeUnits) seen.insert(unit->GetInstanceID());
    std::vector<float> shots;
    const float end = Time::time() + 2;
    while (Time::time() < end) {
        engine.RunFrames(1);
        for (const auto& unit : f.battle->activeUnits)
            if (unit && seen.insert(unit->GetInstanceID()).second) shots.push_back(Time::time());
    }
    ASSERT_GE(shots.size(), 6u);
    // Shots 0.1 s apart; after the third, the 0.2 s interval of the top FireRate level.
    int pass = 0;
    while (shots[pass + 1] - shots[pass] < 0.15f || shots[pass + 2] - shots[pass + 1] > 0.15f) ++pass;
    // The search stops where a long gap is followed by a short one, so shots[pass + 1] opens a
    // pass of three. Its shots are 0.1 s apart, and the next pass follows after 0.1 + 0.2 = 0.3 s.
    // Starting at any other shot would compare the wrong gaps.
    EXPECT_NEAR(shots[pass + 2] - shots[pass + 1], 0.1f, 0.02f);
    EXPECT_NEAR(shots[pass + 3] - shots[pass + 2], 0.1f, 0.02f);
    EXPECT_NEAR(shots[pass + 4] - shots[pass + 3], 0.3f, 0.02f);
    Zun_PlayerUnitController* unit = f.battle->activeUnits.back().get();
    // A fired unit takes its level from the docked part, and its health equals that level.
    EXPECT_EQ(unit->GetLevel(), 2);
    EXPECT_EQ(unit->GetHp(), 2);
    // Turning about the upright axis and moving over the ground stay free, while the unit can
    // neither tip over nor change height by physics.
    EXPECT_EQ(unit->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezePositionY |
                                                                RigidbodyConstraints::FreezeRotationX |
                                                                RigidbodyConstraints::FreezeRotationZ);
    EXPECT_FLOAT_EQ(unit->transform()->position().y, 1.0f);  // twice the muzzle's height
    EXPECT_TRUE(unit->GetAgent()->enabled());
}

// A strip started again while it fires (a second start of the battle) keeps its one cannon
// and its beat: the same shots, at the same frames, as a strip started once.
TEST_F(StripTest, AStripStartedTwiceFiresAtTheSingleRate) {
    // The frames at which the loaded strip fires over three seconds from its start, started
    // again `again` frames after the first start (never when negative).
    auto shotFrames = [&](int again) {
        // A new scene for every run gives each the same starting state; the frame lists could not
        // be compared otherwise.
        Build({.fireRateLevel = 30, .unlockAll = true});
        f.DismissStartScreen(engine);
        for (Kiv_Slot* socket : f.sockets[1]) socket->SlotPart(f.board.Add(engine, Kiv_PartType::Soldier, 1));
        Zun_StripController* strip = f.strips[1];
        // Slotting the parts may already have set the strip going, so it is stopped first and the
        // start below becomes frame 0.
        strip->ToggleStrip(false);
        engine.RunFrames(2);
        std::set<int> seen;
        for (const auto& unit : f.battle->activeUnits) seen.insert(unit->GetInstanceID());
        std::vector<int> shots;
        auto note = [&](int frame) {
            for (const auto& unit : f.battle->activeUnits)
                if (unit && seen.insert(unit->GetInstanceID()).second) shots.push_back(frame);
        };
        strip->ToggleStrip(true);
        for (int frame = 0; frame <= 180; ++frame) {
            if (frame == again) strip->ToggleStrip(true);
            // Noting before the frame runs means that a shot made at once by ToggleStrip counts at
            // this frame, and one made while the engine runs counts at the next. Both kinds of run
            // use the same order, so their lists match exactly.
            note(frame);
            engine.RunFrames(1);
        }
        return shots;
    };
    const std::vector<int> once = shotFrames(-1);
    // Three seconds hold about six passes of three shots. Asking for 12 leaves room for the start
    // and keeps two empty lists from passing as equal.
    ASSERT_GE(once.size(), 12u) << "three sockets, a pass every half second";
    // The second start comes in the same frame as the first, a few frames later, about a quarter
    // of a second in, and when several passes are over.
    for (int again : {0, 4, 15, 100})
        EXPECT_EQ(shotFrames(again), once) << "started again after " << again << " frames";
}

// They count among the strip's levels all the same: the towers speed up against them too.
TEST_F(StripTest, LampsAndTransformersInASocketFireNothingButCountTheirLevels) {
    Build({.unlockAll = true});
    f.DismissStartScreen(engine);
    f.sockets[0][0]->SlotPart(f.board.Add(engine, Kiv_PartType::Lamp, 3));
    f.sockets[0][1]->SlotPart(f.board.Add(engine, Kiv_PartType::Transformer, 2));
    engine.RunSeconds(4);
    EXPECT_EQ(f.strips[0]->activeSlotCount, 3 + 2);
    EXPECT_EQ(f.battle->activeSlotsOnStrips, 3 + 2);
    EXPECT_TRUE(f.battle->activeUnits.empty());
    // The part stays docked although it never fires.
    EXPECT_TRUE(f.sockets[0][0]->slotted);
}

TEST_F(StripTest, BoughtSocketsAreStoredAndRestoredInTheNextScene) {
    Build();
    EXPECT_TRUE(PlayerPrefs::HasKey("Strip_1_slot_0"));  // unlocked from the start
    f.sockets[1][2]->isUnlocked = true;
    f.strips[1]->UpdateStripSlots();
    // Strips are numbered from 1 in the key but slots from 0, so sockets[1][2] is stored as
    // Strip_2_slot_2. A locked socket gets no key at all.
    EXPECT_EQ(PlayerPrefs::GetInt("Strip_2_slot_2"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Strip_2_slot_1"));
    EXPECT_EQ(Zun_StripController::SlotKey(3, 2), "Strip_3_slot_2");
    engine.NewScene("Again");
    // The stored keys alone carry the purchase over. The old fixture's pointers belong to the
    // former scene, so f is replaced before it is used again.
    f = BattleFixture::Build();
    engine.RunFrames(2);
    EXPECT_TRUE(f.sockets[1][2]->isUnlocked);
    EXPECT_FALSE(f.sockets[1][1]->isUnlocked);
}

// A soldier made as a copy of a battery, already running or just standing.
Zun_PlayerUnitController* Soldier(BattleFixture& f, Engine& engine, int level, Vector3 at, bool run) {
    GameObject* copy = Object::Instantiate(f.board.batteryTemplate, at, Quaternion::identity());
    // The level is set before the unit is registered and before its first frame, because its
    // health follows from it.
    copy->GetComponent<Kiv_Part>()->SetCustomUpgradeLevel(level);
    auto* unit = copy->GetComponent<Zun_PlayerUnitController>();
    if (run) unit->EnableMovement();
    f.battle->OnAddUnit(unit);
    engine.RunFrames(1);
    return unit;
}

Zun_EnemyUnitController* Enemy(BattleFixture& f, int hp, Vector3 at) {
    // Movement is never initialised here, so the enemy stays where the test puts it.
    GameObject* copy = Object::Instantiate(f.enemyTemplate, at, Quaternion::identity());
    auto* enemy = copy->GetComponent<Zun_EnemyUnitController>();
    enemy->hp = hp;
    f.battle->OnAddEnemyUnit(enemy);
    return enemy;
}

TEST_F(StripTest, FightsTradeHealthOnceAndTowersTakeTenPerLevel) {
    Build();
    f.DismissStartScreen(engine);
    Zun_PlayerUnitController* strong = Soldier(f, engine, 3, {-20, 1, 60}, false);
    // Units expected to die are held by Ref, which turns false once the object is destroyed; a
    // plain pointer would dangle.
    Ref<Zun_EnemyUnitController> weak = Enemy(f, 1, {-20, 0, 60});
    engine.RunFrames(3);
    EXPECT_FALSE(weak);
    // Level 3 less the enemy's 1 leaves 2. The two overlap for several frames, so a trade repeated
    // each frame would show here.
    EXPECT_EQ(strong->GetHp(), 2);
    EXPECT_EQ(f.battle->GetEnemiesDefeated(), 1);

    // This pair stands 40 units from the first soldier, so the survivor of that fight takes no
    // part in this one.
    Ref<Zun_PlayerUnitController> even = Soldier(f, engine, 1, {20, 1, 60}, false);
    Ref<Zun_EnemyUnitController> other = Enemy(f, 1, {20, 0, 60});
    engine.RunFrames(3);
    EXPECT_FALSE(even);
    EXPECT_FALSE(other);
    EXPECT_EQ(f.battle->activeUnits.size(), 1u);

    Zun_EnemyTower* tower = f.towers[0][0];  // the first tower found
    // With 30 health the tower outlives the hit of 2 × 10 = 20 and the remaining 10 can be read;
    // the runner is spent on it.
    tower->hp = 30;
    Ref<Zun_PlayerUnitController> runner = Soldier(f, engine, 2, {-8, 1, 80}, true);
    EXPECT_EQ(runner->GetTarget(), tower->gameObject());
    engine.RunSeconds(2);
    EXPECT_FALSE(runner);
    EXPECT_EQ(tower->hp, 10);
}
}  // namespace
