#pragma once
#include <gtest/gtest.h>

#include "fixtures/BattleFixture.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/time/Engine.hpp"

// A fresh engine with the battle level built and its first frames run.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {}

    void Build(BattleFixture::Options options = {}, int frames = 2) {
        ResetGameServices();
        NumberFormat::SetLocale("en");
        engine.NewScene("Battle");
        f = BattleFixture::Build(options);
        if (frames > 0) engine.RunFrames(frames);
    }

    Engine engine;
    BattleFixture f;
};
