/*
 * Checks the sale of zones, from the price shown on a locked one to the effects of buying it. A
 * purchase takes the money, swaps the panels, raises the manager's zone count and writes the save
 * at once. The camera and board then move over time, and a separate event reports the end of that
 * change later.
 */
#include <gtest/gtest.h>

#include "CircuitSceneTest.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "progress/GameController.hpp"

namespace {

class Kiv_ZoneTest : public CircuitSceneTest {
protected:
    // Returns a reference, so the same helper sets the money and reads what is left.
    int& Money() { return f.board.settings.gc->currentMoney; }
    // Compares the channels exactly, which suits colours that are assigned whole, not ones reached
    // by blending.
    static bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
};

TEST_F(Kiv_ZoneTest, ALockedZoneShowsItsPriceAndLockedLook) {
    StartScene();
    Kiv_Zone* zone = f.zones[1];
    EXPECT_EQ(zone->priceTxt->text, "5,000");
    EXPECT_TRUE(zone->lockedPanel->activeSelf());
    EXPECT_FALSE(zone->unlockedPanel->activeSelf());
    EXPECT_FALSE(zone->unlocked());
}

TEST_F(Kiv_ZoneTest, OneUnitShortBuysNothing) {
    Money() = 999;
    StartScene();
    Kiv_Zone* zone = f.zones[0];
    zone->CheckUnlockStatus();
    engine.RunFrames(2);
    EXPECT_EQ(Money(), 999);
    EXPECT_FALSE(zone->unlocked());
    // The count starts at 1 before anything is bought, so the first purchase makes it 2.
    EXPECT_EQ(f.manager->zonesUnlocked, 1);
    EXPECT_FALSE(Files::Exists(SavePath()));
    EXPECT_TRUE(Same(zone->unlockBtnBg->color, zone->lockClr));

    Money() = 1000;
    // The button follows the money on the next frame, with no new press; exactly the price is
    // enough.
    engine.RunFrames(1);
    EXPECT_TRUE(Same(zone->unlockBtnBg->color, zone->canUnlockClr));
}

TEST_F(Kiv_ZoneTest, BuyingWithExactlyThePriceOpensSavesAndMovesTheCamera) {
    Money() = 1000;
    StartScene();
    int zoneEvents = 0, screenEvents = 0;
    f.manager->OnZoneUpdated.AddListener([&] { ++zoneEvents; });
    f.manager->OnScreenUpdated.AddListener([&] { ++screenEvents; });

    f.zones[0]->CheckUnlockStatus();
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(f.zones[0]->unlocked());
    EXPECT_FALSE(f.zones[0]->lockedPanel->activeSelf());
    EXPECT_TRUE(f.zones[0]->unlockedPanel->activeSelf());
    EXPECT_EQ(f.manager->zonesUnlocked, 2);
    EXPECT_EQ(zoneEvents, 1);
    // The save is read before any frame runs, so it must be written within the purchase call
    // itself.
    EXPECT_NE(ReadSave().find("\"unlockedZones\": 2"), std::string::npos);

    engine.RunSeconds(1.0f);
    const Transform* camera = f.board.camera->transform();
    EXPECT_NEAR(camera->position().x, -1, 1e-3f);
    EXPECT_NEAR(camera->position().y, 28.5f, 1e-3f);
    EXPECT_NEAR(camera->position().z, -6.75f, 1e-3f);
    EXPECT_NEAR(camera->eulerAngles().x, 80, 1e-2f);
    EXPECT_NEAR(f.board.board->transform()->position().z, -9.5f, 1e-3f);
    EXPECT_NEAR(f.board.board->transform()->localScale().x, 1.2f, 1e-4f);
    // The camera has already arrived after one second, but the screen event is still to come. It
    // fires once by 2.05 seconds.
    EXPECT_EQ(screenEvents, 0);
    engine.RunSeconds(1.05f);
    EXPECT_EQ(screenEvents, 1);
}

// An open zone is not sold a second time: the money stays and no phantom zone is counted.
TEST_F(Kiv_ZoneTest, AnOpenZoneIsNotSoldAgain) {
    Money() = 3000;
    StartScene();
    f.zones[0]->CheckUnlockStatus();
    f.zones[0]->CheckUnlockStatus();
    // One sale leaves 3000 - 1000 = 2000. That would cover a second one, so the refusal cannot
    // come from a lack of money.
    EXPECT_EQ(Money(), 2000);
    EXPECT_EQ(f.manager->zonesUnlocked, 2);
}

}  // namespace
