#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "circuit/Kiv_CircuitManager.hpp"
#include "content/autoplay/AutoPlayer.hpp"
#include "content/scenes/GameContent.hpp"
#include "fixtures/KeptPrefsStore.hpp"
#include "fixtures/SettingsFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/MemoryPrefsStore.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

// The real game: its build list on a fresh engine, the store and the data folder emptied first.
// A "restart" makes a new engine over the same store and data folder, as a new run would.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameServices();
        NumberFormat::SetLocale("en");
        for (const std::string& path :
             {Kiv_CircuitManager::SavePath(), Kiv_CircuitManager::BackupPath(), Kiv_CircuitManager::UnreadablePath()})
            Files::Delete(path);
        Start();
    }

    // A new run of the game from the boot scene (the store and the save file are kept).
    // `openStore` opens another store in the new engine before the boot scene, as the program does.
    void Start(const std::function<void()>& openStore = {}) {
        player.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        PlayerPrefs::UseStore(std::make_unique<KeptPrefsStore>(keptPrefs));
        if (openStore) openStore();
        engine->sceneManager().SetBuildList(GameContent::BuildList());
        engine->LoadSceneNow(0);
    }

    // Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double until = Time::Now().timeExact() + seconds;
        while (Time::Now().timeExact() < until) {
            if (done()) return true;
            engine->Frame(1.0f / 60.0f);
        }
        return done();
    }
    void RunSeconds(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    int SceneIndex() const { return engine->activeScene().buildIndex(); }
    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
    static bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }

    // The auto-player, installed on the frame loop as the game installs it: it acts inside every
    // frame, after Update. Its account goes to stdout when VL_AUTOPLAY_ACCOUNT is set, for a look
    // at a failing run.
    void AutoPlay(AutoPlayer::Options options = {}) {
        if (!std::getenv("VL_AUTOPLAY_ACCOUNT")) options.account = nullptr;
        player = AutoPlayer::Install(*engine, std::move(options));
    }

    // Gestures of a person, each with the frames it takes.
    void TapPixel(Vector2 pixel) {
        engine->input().MovePointer(pixel);
        engine->input().PressPointer(pixel);
        engine->Frame(1.0f / 60.0f);
        engine->input().ReleasePointer(pixel);
        engine->RunFrames(2);
    }
    // A returning player's start in a level scene, before its start screen is dismissed.
    void StartAtLevel(int level) {
        PlayerPrefs::SetInt("TutorialDone", 1);
        PlayerPrefs::SetInt("LastScene", level);
        PlayerPrefs::SetInt("currentLevel", level);
        PlayerPrefs::SetInt("progressedLevels", level);
        Start();
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == level; }, 5));
    }
    // Level 2 with its start screen dismissed, as a returning player finds it.
    void EnterLevelAsReturningPlayer() {
        PlayerPrefs::SetInt("TutorialDone", 1);
        PlayerPrefs::SetInt("LastScene", 2);
        Start();
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
        RunSeconds(1.5f);
        Tap("HUD/StartScreen/PlayButton");
    }
    void Tap(const std::string& controlPath) {
        GameObject* control = Find(controlPath);
        ASSERT_TRUE(control && control->activeInHierarchy()) << controlPath;
        TapPixel(RectTransform::Of(control)->ScreenRect().center());
    }
    static Vector2 Pixel(Vector3 world) { return Camera::main()->WorldToScreenPixel(world); }
    // Drags the object at `from` onto `to`, aiming again once the part is in the air.
    void Drag(GameObject* from, GameObject* to) {
        Vector2 pointer = Pixel(from->transform()->position());
        engine->input().MovePointer(pointer);
        engine->input().PressPointer(pointer);
        engine->RunFrames(2);
        const Vector3 target = to->transform()->position();
        for (int pass = 0; pass < 3; ++pass) {
            const Vector3 at = from->transform()->position();
            const Ray ray = Camera::main()->ScreenPointToRay({pointer.x, pointer.y, 0});
            const Vector3 floor = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            const Vector3 offset = pass == 0 ? Vector3{} : Vector3{at.x - floor.x, 0, at.z - floor.z};
            pointer = Pixel({target.x - offset.x, 0, target.z - offset.z});
            engine->input().MovePointer(pointer);
            engine->RunFrames(4);
        }
        engine->input().ReleasePointer(pointer);
        engine->RunFrames(4);
    }

    MemoryPrefsStore keptPrefs;  // declared first: every run's engine writes to it
    std::unique_ptr<Engine> engine;
    std::shared_ptr<AutoPlayer> player;  // the engine's frame loop holds it too
};
