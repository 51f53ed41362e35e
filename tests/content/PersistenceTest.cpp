// What a player built survives quitting the game and starting it again.
#include "ContentTest.hpp"

#include "battle/UpgradeController.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "interface/GameManager.hpp"
#include "interface/UIController.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

class PersistenceTest : public ContentTest {
protected:
    void EnterLevelTwo() {
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
        RunSeconds(1.5f);  // restored parts settle into their sockets
    }
    Kiv_Slot* Socket(const std::string& path) { return Find(path)->GetComponent<Kiv_Slot>(); }
    Kiv_Part* LastBoardPart() { return Kiv_GridController::Instance->addedParts.back().part.get(); }
};

TEST_F(PersistenceTest, BoardSocketsZonesUpgradesAndSettingsSurviveAQuitAndARestart) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 2);
    for (const char* key : {"currentLevel", "progressedLevels"}) PlayerPrefs::SetInt(key, 2);
    PlayerPrefs::SetInt("currentMoney", 0);
    PlayerPrefs::SetInt("secondCurrency", 60);
    PlayerPrefs::SetInt("highScore", 0);
    Start();
    EnterLevelTwo();

    // On the start screen: sound off, one step of base health.
    Tap("HUD/StartScreen/Toggles/SfxButton");
    Tap("HUD/StartScreen/Upgrades/HealthButton");
    EXPECT_EQ(UpgradeController::Instance->GetUpgradeLevel(UpgradeType::Health), 2);
    Tap("HUD/StartScreen/PlayButton");

    GameController::Instance->currentMoney = 20000;  // a rich player, to buy everything below
    Kiv_Part* freeBattery = LastBoardPart();
    Drag(freeBattery->gameObject(), Find("Strip_1/Slot_0"));
    Tap("HUD/Shop/BatteryButton");
    Tap("HUD/Shop/LampButton");
    Kiv_Part* lamp = LastBoardPart();
    Drag(lamp->gameObject(), Find("Circuit/Lamp_0"));
    TapPixel(Pixel(Find("Strip_2/Slot_1")->transform()->position() + Vector3{0, 1.2f, 0}));
    EXPECT_TRUE(Socket("Strip_2/Slot_1")->isUnlocked);
    TapPixel(Pixel(Find("Circuit/Zone_1/LockedPanel/Sign")->transform()->position() + Vector3{0, 0.6f, 0}));
    EXPECT_EQ(Kiv_CircuitManager::Instance->zonesUnlocked, 2);
    RunSeconds(2.5f);  // the camera settles

    const int money = GameController::Instance->currentMoney;
    ASSERT_EQ(Socket("Strip_1/Slot_0")->slottedPart.get(), freeBattery);
    ASSERT_EQ(Socket("Circuit/Lamp_0")->slottedPart.get(), lamp);
    ASSERT_EQ(Kiv_GridController::Instance->UsedSlots(), 1) << "the second battery waits on the board";

    engine->SendApplicationQuit();
    Start();
    EnterLevelTwo();

    Kiv_Slot* strip = Socket("Strip_1/Slot_0");
    ASSERT_TRUE(strip->slottedPart);
    EXPECT_EQ(strip->slottedPart->type, Kiv_PartType::Soldier);
    Kiv_Slot* lampSocket = Socket("Circuit/Lamp_0");
    ASSERT_TRUE(lampSocket->slottedPart);
    EXPECT_EQ(lampSocket->slottedPart->type, Kiv_PartType::Lamp);
    EXPECT_EQ(Kiv_GridController::Instance->UsedSlots(), 1);
    EXPECT_EQ(GameController::Instance->currentMoney, money);
    EXPECT_TRUE(Socket("Strip_2/Slot_1")->isUnlocked);
    EXPECT_FALSE(Socket("Strip_2/Slot_2")->isUnlocked);
    EXPECT_EQ(Kiv_CircuitManager::Instance->zonesUnlocked, 2);
    EXPECT_TRUE(Find("Circuit/Zone_1")->GetComponent<Kiv_Zone>()->unlocked());
    EXPECT_TRUE(Shown("Circuit/Zone_1/UnlockedPanel/Socket_1"));
    EXPECT_EQ(UpgradeController::Instance->GetUpgradeLevel(UpgradeType::Health), 2);
    EXPECT_EQ(GameController::Instance->secondCurrency, 40);
    EXPECT_FALSE(UIController::Instance->manager->canSFX);
    EXPECT_TRUE(Find("HUD/StartScreen/Toggles/SfxButton")->transform()->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(PersistenceTest, PartsInTheLanesAreKeptWhenTheLevelEnds) {
    PlayerPrefs::SetInt("TutorialDone", 1);
    PlayerPrefs::SetInt("LastScene", 2);
    Start();
    EnterLevelTwo();
    Tap("HUD/StartScreen/PlayButton");
    Drag(LastBoardPart()->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_TRUE(Socket("Strip_1/Slot_0")->slotted);
    // The lanes hide their sockets once the level is over; the next level still has the part.
    AutoPlay();
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 3; }, 400));
    player->Stop();
    RunSeconds(1.5f);
    bool soldier = false;
    for (const char* path : {"Strip_1/Slot_0", "Strip_1/Slot_1", "Strip_2/Slot_0"})
        soldier = soldier || Socket(path)->slotted;
    EXPECT_TRUE(soldier);
}

}  // namespace
