// The lanes hide their sockets, and the parts in them, between areas and after a level; the
// game's sounds share one channel for effects. Both on the real scenes.
#include "ContentTest.hpp"

#include <sstream>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "platform/app/AutomationDriver.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

class LaneSocketAndSoundTest : public ContentTest {
protected:
    static Kiv_Part* BoardPart() { return Kiv_GridController::Instance->addedParts.back().part.get(); }
    static Kiv_Slot* Socket(const std::string& path) { return Find(path)->GetComponent<Kiv_Slot>(); }
    std::vector<Kiv_Part*> LiveParts() const {
        std::vector<Kiv_Part*> parts;
        for (Kiv_Part* live : engine->activeScene().FindObjectsOfType<Kiv_Part>(true))
            if (!live->gameObject()->destroyRequested()) parts.push_back(live);
        return parts;
    }
    // What the battle does to the lanes' sockets between two areas and after the level.
    static void ShowLaneSockets(bool shown) {
        for (const char* strip : {"Strip_1", "Strip_2"})
            for (int i = 0; i < 3; ++i) Find(std::string(strip) + "/Slot_" + std::to_string(i))->SetActive(shown);
    }
    // Holds the part docked in Strip_1/Slot_0 off its socket, over a twin on the board when
    // asked, while the lanes hide; lets go while they are hidden; shows them again.
    void HoldWhileTheLanesHide(bool overTwin) {
        EnterLevelAsReturningPlayer();
        part = BoardPart();
        socket = Socket("Strip_1/Slot_0");
        Drag(part->gameObject(), socket->gameObject());
        ASSERT_EQ(socket->slottedPart.get(), part);
        if (overTwin) {
            GameController::Instance->currentMoney = 100000;
            Tap("HUD/Shop/BatteryButton");
            RunSeconds(0.1f);
            ASSERT_FALSE(Kiv_GridController::Instance->addedParts.empty());
            twin = BoardPart();
            ASSERT_TRUE(twin != part && twin->type == part->type && twin->partLevel == part->partLevel);
        }
        home = part->transform()->position();
        level = part->partLevel;
        const Vector2 from = Pixel(home);
        engine->input().MovePointer(from);
        engine->input().PressPointer(from);
        engine->RunFrames(2);
        ASSERT_TRUE(part->movement->isDragged);
        engine->input().MovePointer(twin ? Pixel(twin->transform()->position()) : Vector2{from.x, from.y - 120});
        engine->RunFrames(8);
        if (twin) {
            ASSERT_TRUE(part->armed());
        }
        ShowLaneSockets(false);
        engine->input().ReleasePointer();
        engine->RunFrames(4);
        ShowLaneSockets(true);
        RunSeconds(0.5f);
    }
    // A drag across the lanes elsewhere and its release.
    void DragElsewhere(Vector3* partMovedBy) {
        const Vector2 at = Pixel(Find("Strip_2/Slot_0")->transform()->position());
        engine->input().MovePointer(at);
        engine->input().PressPointer(at);
        engine->RunFrames(2);
        const Vector3 before = part->transform()->position();
        engine->input().MovePointer({at.x + 80, at.y});
        engine->RunFrames(6);
        *partMovedBy = part->transform()->position() - before;
        engine->input().ReleasePointer();
        RunSeconds(1.0f);
    }
    Kiv_Part* part = nullptr;
    Kiv_Part* twin = nullptr;
    Kiv_Slot* socket = nullptr;
    Vector3 home;
    int level = 0;
    void TapKey(KeyCode key) {
        engine->input().TapKey(key);
        engine->RunFrames(2);
    }
};

TEST_F(LaneSocketAndSoundTest, ReloadingTheSaveWhileTheLanesAreHiddenLeavesExactlyTheSavedParts) {
    EnterLevelAsReturningPlayer();
    Drag(BoardPart()->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_TRUE(Socket("Strip_1/Slot_0")->slotted);
    ShowLaneSockets(false);  // as between two areas
    ASSERT_FALSE(Find("Strip_1/Slot_0")->activeInHierarchy());

    TapKey(KeyCode::M);
    TapKey(KeyCode::K);
    RunSeconds(1.5f);
    ASSERT_EQ(LiveParts().size(), 1u);
    ShowLaneSockets(true);
    RunSeconds(1.5f);
    EXPECT_EQ(LiveParts().size(), 1u);
    ASSERT_TRUE(Socket("Strip_1/Slot_0")->slottedPart);
    EXPECT_EQ(Socket("Strip_1/Slot_0")->slottedPart->type, Kiv_PartType::Soldier);
}

TEST_F(LaneSocketAndSoundTest, AHiddenSocketForgetsThePartThatHoveredOverIt) {
    EnterLevelAsReturningPlayer();
    Kiv_Part* held = BoardPart();
    Kiv_Slot* laneSocket = Socket("Strip_1/Slot_0");
    // Held over the lane socket when the lanes hide...
    const Vector2 from = Pixel(held->transform()->position());
    engine->input().MovePointer(from);
    engine->input().PressPointer(from);
    engine->RunFrames(2);
    engine->input().MovePointer(Pixel(laneSocket->transform()->position()));
    engine->RunFrames(8);
    ASSERT_EQ(laneSocket->partInRange.get(), held);
    ShowLaneSockets(false);
    // ...then released back over the board.
    engine->input().MovePointer(from);
    engine->RunFrames(8);
    engine->input().ReleasePointer(from);
    engine->RunFrames(4);
    const int cell = Kiv_GridController::Instance->addedParts.back().gridIndex;
    ASSERT_EQ(Kiv_GridController::Instance->addedParts.back().part.get(), held);

    ShowLaneSockets(true);
    RunSeconds(0.5f);
    EXPECT_FALSE(laneSocket->slotted) << "the socket pulled in a part released elsewhere";
    EXPECT_EQ(held->transform()->parent(), Find("Board/Cell_" + std::to_string(cell))->transform());
}

// A part held when the lanes hide is let go there: it follows no later press, goes home to its
// socket at the next release, and merges with no twin it was held over.
TEST_F(LaneSocketAndSoundTest, APartHeldOffItsSocketWhenTheLanesHideIsLetGo) {
    HoldWhileTheLanesHide(false);
    EXPECT_FALSE(part->movement->isDragged) << "the release while hidden never ended the drag";
    Vector3 moved;
    DragElsewhere(&moved);
    EXPECT_LT(moved.magnitude(), 1e-4f) << "the part follows another press";
    EXPECT_EQ(socket->slottedPart.get(), part);
    EXPECT_LT(Vector3::Distance(part->transform()->position(), home), 1e-3f);
}

TEST_F(LaneSocketAndSoundTest, APartHeldOverItsTwinWhenTheLanesHideMergesWithNothingLater) {
    HoldWhileTheLanesHide(true);
    EXPECT_FALSE(part->armed());
    Vector3 moved;
    DragElsewhere(&moved);
    EXPECT_EQ(part->partLevel, level) << "merged at a tap far from its twin";
    EXPECT_FALSE(twin->gameObject()->destroyRequested());
    EXPECT_EQ(socket->slottedPart.get(), part);
}

// A battery held over its twin in a lane socket while the battle moves to the next area: the twin
// hides with its lane. Let go then, the battery stays on the board, as nothing is under it; held
// until the lane shows again, it merges with the twin it is over once more.
class HiddenTwinTest : public LaneSocketAndSoundTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HiddenTwinTest, APartHeldOverATwinInALaneThatHidesMergesOnlyWhenTheTwinShows) {
    const bool releasedWhileHidden = GetParam();
    EnterLevelAsReturningPlayer();
    std::ostringstream out;
    AutomationDriver driver(*engine, out);
    int line = 0;
    const auto run = [&](const std::string& step) {
        const bool done = driver.RunStep(step, ++line);
        EXPECT_TRUE(done) << step << ": " << driver.lastError();
        return done;
    };
    ASSERT_TRUE(run("drag-object @Kiv_Part Strip_1/Slot_0"));
    ASSERT_TRUE(run("frames 30"));
    Kiv_Slot* lane = Socket("Strip_1/Slot_0");
    const Ref<Kiv_Part> docked = lane->slottedPart;
    ASSERT_TRUE(docked);
    GameController::Instance->currentMoney = 100000;
    ASSERT_TRUE(run("frames 10"));  // the shop reads the money
    ASSERT_TRUE(run("click HUD/Shop/BatteryButton"));
    ASSERT_TRUE(run("frames 30"));
    const Ref<Kiv_Part> held = BoardPart();
    ASSERT_TRUE(held != docked && held->CanMergeWith(*docked));
    const Vector2 from = Pixel(held->transform()->position());
    const Vector2 over = Pixel(docked->transform()->position());
    ASSERT_TRUE(run("press " + std::to_string(from.x) + " " + std::to_string(from.y)));
    ASSERT_TRUE(run("frames 2"));
    ASSERT_TRUE(run("move " + std::to_string(over.x) + " " + std::to_string(over.y)));
    ASSERT_TRUE(run("frames 10"));
    ASSERT_TRUE(held->armed());

    // The level's first area falls to the soldiers; the lanes hide for the move.
    ASSERT_TRUE(RunUntil([&] { return !lane->gameObject()->activeInHierarchy(); }, 90));
    ASSERT_TRUE(run("frames 2"));
    if (releasedWhileHidden) {
        ASSERT_TRUE(run("release"));
    }
    ASSERT_TRUE(RunUntil([&] { return lane->gameObject()->activeInHierarchy(); }, 30));
    ASSERT_TRUE(run("frames 10"));
    if (!releasedWhileHidden) {
        ASSERT_TRUE(run("release"));
    }
    ASSERT_TRUE(run("frames 30"));

    ASSERT_EQ(lane->slottedPart, releasedWhileHidden ? docked : held);
    if (releasedWhileHidden) {
        EXPECT_EQ(held->partLevel, 1) << "merged with a twin out of sight";
        EXPECT_EQ(docked->partLevel, 1);
        ASSERT_TRUE(held->attachedGridSlot);
        EXPECT_EQ(held->transform()->parent(), held->attachedGridSlot->transform());
        EXPECT_EQ(held->transform()->localPosition(), Kiv_Part::kDockedOffset);
    } else {
        EXPECT_EQ(held->partLevel, 2);
        EXPECT_EQ(LiveParts().size(), 1u);
    }
    EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(LetGo, HiddenTwinTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "WhileTheLaneIsHidden" : "OnceItShowsAgain";
                         });

TEST_F(LaneSocketAndSoundTest, TheWinsFanfarePlaysInFull) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(0.5f);
    Tap("HUD/StartScreen/PlayButton");
    Tap("HUD/Shop/BatteryButton");
    Drag(BoardPart()->gameObject(), Find("Strip_1/Slot_0"));
    ASSERT_TRUE(Zun_BattleController::Instance->IsBattleStarted());
    ASSERT_TRUE(RunUntil([&] { return !engine->activeScene().FindObjectsOfType<Zun_EnemyTower>().empty(); }, 5));
    for (Zun_EnemyTower* tower : engine->activeScene().FindObjectsOfType<Zun_EnemyTower>()) tower->TakeDamage(100000);

    Qor_AudioManager* audio = engine->activeScene().FindObjectsOfType<Qor_AudioManager>(true).at(0);
    ASSERT_TRUE(RunUntil([&] { return audio->effects->clip == audio->levelCompleteClip; }, 5));
    for (int frame = 0; frame < 30; ++frame) {
        engine->Frame(1.0f / 60.0f);
        ASSERT_EQ(audio->effects->clip, audio->levelCompleteClip) << "cut at frame " << frame;
        ASSERT_TRUE(audio->effects->isPlaying());
    }
}

}  // namespace
