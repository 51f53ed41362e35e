// The lanes hide their sockets between areas and after a level; the game's sounds share one
// channel for effects. Both on the real scenes.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/PlayerPrefs.hpp"

namespace {

class LaneSocketAndSoundTest : public ContentTest {
protected:
    static Kiv_Part* BoardPart() { return Kiv_GridController::Instance->addedParts.back().part.get(); }
    static Kiv_Slot* Socket(const std::string& path) { return Find(path)->GetComponent<Kiv_Slot>(); }
    std::vector<Kiv_Part*> LiveParts() const {
        std::vector<Kiv_Part*> parts;
        for (Kiv_Part* part : engine->activeScene().FindObjectsOfType<Kiv_Part>(true))
            if (!part->gameObject()->destroyRequested()) parts.push_back(part);
        return parts;
    }
    // What the battle does to the lanes' sockets between two areas and after the level.
    static void ShowLaneSockets(bool shown) {
        for (const char* strip : {"Strip_1", "Strip_2"})
            for (int i = 0; i < 3; ++i) Find(std::string(strip) + "/Slot_" + std::to_string(i))->SetActive(shown);
    }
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
    Kiv_Part* part = BoardPart();
    Kiv_Slot* socket = Socket("Strip_1/Slot_0");
    // Held over the lane socket when the lanes hide...
    const Vector2 from = Pixel(part->transform()->position());
    engine->input().MovePointer(from);
    engine->input().PressPointer(from);
    engine->RunFrames(2);
    engine->input().MovePointer(Pixel(socket->transform()->position()));
    engine->RunFrames(8);
    ASSERT_EQ(socket->partInRange.get(), part);
    ShowLaneSockets(false);
    // ...then released back over the board.
    engine->input().MovePointer(from);
    engine->RunFrames(8);
    engine->input().ReleasePointer(from);
    engine->RunFrames(4);
    const int cell = Kiv_GridController::Instance->addedParts.back().gridIndex;
    ASSERT_EQ(Kiv_GridController::Instance->addedParts.back().part.get(), part);

    ShowLaneSockets(true);
    RunSeconds(0.5f);
    EXPECT_FALSE(socket->slotted) << "the socket pulled in a part released elsewhere";
    EXPECT_EQ(part->transform()->parent(), Find("Board/Cell_" + std::to_string(cell))->transform());
}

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
