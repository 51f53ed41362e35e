#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "fixtures/CircuitSceneFixture.hpp"
#include "fixtures/SettingsFixture.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"
#include "platform/time/Engine.hpp"

// A fresh engine, store and data folder per test, with the circuit scene built but not started:
// the first frame (and with it the restore) runs when the test says.
class CircuitSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedHooks = Kiv_Slot::battleHooks;
        ResetGameServices();
        NumberFormat::SetLocale("en");
        DataFolder::Set(dataDir.str());
        Build();
    }
    void TearDown() override { Kiv_Slot::battleHooks = savedHooks; }

    // A new level scene in place of the old one, as a restart or the next start of the game.
    void Build(CircuitSceneFixture::Options options = {}) {
        engine.NewScene("Level");
        f = CircuitSceneFixture::Build(options);
    }
    void StartScene() { engine.RunFrames(2); }

    static std::string SavePath() { return Kiv_CircuitManager::SavePath(); }
    static void WriteSave(const std::string& text) { ASSERT_TRUE(Files::WriteAllText(SavePath(), text)); }
    static std::string ReadSave() { return Files::ReadAllText(SavePath()).value_or(""); }
    // An error line holding `text` somewhere.
    static bool ErrorMentions(const Debug::Capture& log, std::string_view text) {
        for (const auto& line : log.Lines())
            if (line.level == Debug::Level::Error && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    void Press(KeyCode key) {
        engine.input().TapKey(key);
        engine.RunFrames(1);
    }

    TempFolder dataDir{"circuit"};  // first, so it goes last, after the engine's final writes
    Engine engine;
    CircuitSceneFixture f;
    Kiv_Slot::BattleHooks savedHooks;
};
