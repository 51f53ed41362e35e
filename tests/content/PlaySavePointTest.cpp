// The save point the browser takes during play: a page reloaded or closed without a word comes
// back with the moment of the last one, a restart still brings back the level as entered, and a
// tutorial under way is never saved over a save from before.
#include "ContentTest.hpp"
#include "HeldParts.hpp"

#include <random>
#include <tuple>
#include <vector>

#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/flow/PlaySavePoint.hpp"
#include "progress/GameController.hpp"

namespace {

using Held = HeldPart;

class PlaySavePointTest : public ContentTest {
protected:
    static std::vector<Held> Board() { return HeldParts(); }
    static int Money() { return GameController::Instance->currentMoney; }
    // A new run over the same store and folder with no quit, pause or focus loss before it: the
    // page reloaded, the tab closed, the browser killed.
    void RunEndedWithoutAWord() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
        RunSeconds(1.5f);
    }
    void DockTheFreeBattery() {
        Kiv_Part* battery = Kiv_GridController::Instance->addedParts.back().part.get();
        ASSERT_NE(battery, nullptr);
        Drag(battery->gameObject(), Find("Strip_1/Slot_0"));
        ASSERT_NE(battery->attachedCircuitSlot.get(), nullptr) << "the battery is not in the socket";
    }

    PlaySavePoint saves;
};

TEST_F(PlaySavePointTest, APageReloadedWithoutAWordKeepsTheBatteryDockedBeforeTheLastSave) {
    EnterLevelAsReturningPlayer();
    EXPECT_TRUE(saves.TakeIfChanged()) << "a scene entered anew is saved once";
    EXPECT_FALSE(saves.TakeIfChanged()) << "nothing changed since";
    DockTheFreeBattery();
    EXPECT_TRUE(saves.TakeIfChanged());
    const std::vector<Held> docked = Board();
    const int money = Money();
    RunEndedWithoutAWord();
    EXPECT_EQ(Board(), docked);
    EXPECT_EQ(Money(), money);
}

TEST_F(PlaySavePointTest, ARestartStillBringsBackTheLevelAsEnteredAndARunEndedAfterItToo) {
    EnterLevelAsReturningPlayer();
    const std::vector<Held> entryBoard = Board();
    const int entryMoney = Money();
    saves.TakeIfChanged();
    DockTheFreeBattery();
    const int start = Money();
    ASSERT_TRUE(RunUntil([&] { return Money() > start; }, 60)) << "the try earns nothing";
    EXPECT_TRUE(saves.TakeIfChanged()) << "the try is saved";

    const Ref<GameController> before = GameController::Instance;
    Tap("HUD/Play/RestartButton");
    ASSERT_TRUE(RunUntil([&] { return !before && GameController::Instance; }, 2));
    RunSeconds(1.5f);
    EXPECT_EQ(Board(), entryBoard) << "the play save must not reach the restart";
    EXPECT_EQ(Money(), entryMoney);
    EXPECT_TRUE(saves.TakeIfChanged()) << "the restarted level is saved as it stands";
    RunEndedWithoutAWord();
    EXPECT_EQ(Board(), entryBoard) << "a reload after the restart brings back the try it took back";
    EXPECT_EQ(Money(), entryMoney);
}

TEST_F(PlaySavePointTest, ATutorialUnderWayIsNeverSaved) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(1.5f);
    Tap("HUD/StartScreen/PlayButton");
    Tap("HUD/Shop/BatteryButton");
    ASSERT_EQ(Board().size(), 1u);
    EXPECT_FALSE(saves.TakeIfChanged());
    EXPECT_FALSE(Files::Exists(Kiv_CircuitManager::SavePath()));
}

// The auto-player on the first level with play saves at seeded random frames and runs ended
// without a word at random moments: each new run comes back with the moment last saved.
TEST_F(PlaySavePointTest, RandomPlaySavesAndRunsEndedWithoutAWordKeepTheLastSavedMoment) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        EnterLevelAsReturningPlayer();
        AutoPlay({.seed = seed});
        PlaySavePoint seeded;
        std::vector<Held> savedBoard;
        int savedMoney = -1;
        for (int round = 0; round < 12 && SceneIndex() == 2; ++round) {
            engine->RunFrames(std::uniform_int_distribution<int>(1, 300)(random));
            if (Shown("HUD/LevelComplete/NextButton")) break;  // the win's own save point follows
            if (seeded.TakeIfChanged()) {
                savedBoard = Board();
                savedMoney = Money();
            }
            if (savedMoney >= 0 && random() % 4 == 0) {
                RunEndedWithoutAWord();
                EXPECT_EQ(Board(), savedBoard) << "round " << round;
                EXPECT_EQ(Money(), savedMoney) << "round " << round;
                seeded = PlaySavePoint{};
                AutoPlay({.seed = seed + 100 * static_cast<std::uint32_t>(round)});
            }
        }
        keptPrefs.DeleteAll();
        for (const std::string& path : {Kiv_CircuitManager::SavePath(), Kiv_CircuitManager::BackupPath()})
            Files::Delete(path);
    }
}

}  // namespace
