/*
 * Checks the links between sockets, emitters, lamps and the income estimate in a running scene.
 * Docking a battery starts the emitter of its socket, whose shots light the lamps they pass, and
 * those lamps then earn money. Docked parts are also registered with the estimator, which feeds
 * the HUD. Changes travel by frame updates, so the tests run a frame or more before reading a
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CircuitSceneTest.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/IncomeRateCalculator.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {

using Type = Kiv_PartType;

class Kiv_CircuitWiringTest : public CircuitSceneTest {
protected:
    void SetUp() override {
        CircuitSceneTest::SetUp();
        StartScene();
    }
    // Compares by identity, so another part of the same type and level does not count.
    bool Registered(const Kiv_Part* part) const {
        const auto& list = f.income->activeSlottedParts;
        return std::any_of(list.begin(), list.end(), [&](const Ref<Kiv_Part>& p) { return p.get() == part; });
    }
    int Shots() { return static_cast<int>(engine.activeScene().FindGameObjectsWithTag("Shot").size()); }
};

TEST_F(Kiv_CircuitWiringTest, AnEmitterRunsWhileItsSocketHoldsABattery) {
    Kiv_ElectricPath* path = f.emitters[0];
    f.Dock(engine, f.sockets[1], Type::Lamp, 3);  // not a battery: its emitter stays off
    EXPECT_FALSE(f.emitters[1]->hasStarted);

    Kiv_Part* battery = f.Dock(engine, f.sockets[0], Type::Soldier, 1);
    EXPECT_TRUE(path->hasStarted);
    EXPECT_EQ(path->powerLevel, 1);
    EXPECT_EQ(path->numberOfObjects, 2);
    EXPECT_GT(Shots(), 0);

    // The emitter is not told directly; it picks up the new level within the next frame.
    battery->SetCustomUpgradeLevel(10);  // as a merge in the socket raises it
    engine.RunFrames(1);
    EXPECT_EQ(path->powerLevel, 10);
    EXPECT_FLOAT_EQ(path->speed, 8);

    battery->RemovePart();
    // The path must see the empty socket and its shots must then be destroyed, so two frames are
    // allowed.
    engine.RunFrames(2);
    EXPECT_FALSE(path->hasStarted);
    EXPECT_TRUE(path->objects.empty());
    EXPECT_EQ(Shots(), 0);
}

TEST_F(Kiv_CircuitWiringTest, APassingShotLightsTheLampInItsSocket) {
    f.Dock(engine, f.sockets[0], Type::Soldier, 1);
    Kiv_Part* lit = f.Dock(engine, f.lampSockets[0], Type::Lamp, 1);
    Kiv_Part* dark = f.Dock(engine, f.lampSockets[1], Type::Lamp, 1);  // on a track with no battery
    // Taken after docking, so that a gain of at least 30 comes from the lit lamp.
    const int money = f.board.settings.gc->currentMoney;
    engine.RunSeconds(3);
    EXPECT_TRUE(lit->canEmit);
    EXPECT_GE(f.board.settings.gc->currentMoney, money + 30);
    EXPECT_FALSE(dark->canEmit);
}

TEST_F(Kiv_CircuitWiringTest, SocketPartsAreRegisteredAndTheHudShowsWhatTheLampsEarn) {
    Kiv_Part* battery = f.Dock(engine, f.sockets[0], Type::Soldier, 1);
    Kiv_Part* lamp = f.Dock(engine, f.lampSockets[0], Type::Lamp, 1);
    Kiv_Part* loose = f.board.Add(engine, Type::Lamp, 1);
    EXPECT_TRUE(Registered(battery));
    EXPECT_TRUE(Registered(lamp));
    EXPECT_FALSE(Registered(loose));

    // The estimate is kept to one decimal, so 60 ÷ 4.5 = 13.333 compares equal to 13.3.
    engine.RunSeconds(4);
    // One running path: 18 ÷ 2 ÷ 2 = 4.5 s between shots; (1 + 1) × 1/4.5 × 30 = 13.3.
    EXPECT_FLOAT_EQ(f.income->estimate(), 13.3f);
    EXPECT_EQ(f.board.settings.incomeRateTxt->text, "$13/s");

    lamp->RemovePart();
    engine.RunFrames(2);
    EXPECT_FALSE(Registered(lamp));
}

}  // namespace
