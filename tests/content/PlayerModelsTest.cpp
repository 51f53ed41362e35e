// The auto-player's models of people: their names on the command line, how they differ, and the
// stalled player of the balance lab on the real level scenes.
#include "ContentTest.hpp"

#include "content/autoplay/PlayerModel.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

using Style = PlayerModel::Style;

TEST(PlayerModelTest, EachNameOnTheCommandLineGivesItsModelAndNoOtherNameIsTaken) {
    struct Case {
        const char* name;
        bool known;
        Style style;
        int stallAfter;
    };
    for (const Case& c :
         {Case{"default", true, Style::Default, 0}, Case{"casual", true, Style::Casual, 0},
          Case{"careless", true, Style::Careless, 0}, Case{"sharp", true, Style::Sharp, 0},
          Case{"probe", true, Style::Probe, 0}, Case{"stalled-5", true, Style::Stalled, 5},
          Case{"stalled-20", true, Style::Stalled, 20}, Case{"stalled-0", false, {}, 0}, Case{"stalled-", false, {}, 0},
          Case{"stalled-x", false, {}, 0}, Case{"Casual", false, {}, 0}}) {
        const std::optional<PlayerModel> model = PlayerModel::Named(c.name);
        EXPECT_EQ(model.has_value(), c.known) << c.name;
        const char* argv[] = {"voltlane", "--player", c.name};
        std::string error;
        EXPECT_EQ(HostOptions::Parse(3, const_cast<char**>(argv), &error).has_value(), c.known)
            << c.name << ": the program and the player must agree on the names; " << error;
        if (!model || !c.known) continue;
        EXPECT_EQ(model->style, c.style) << c.name;
        EXPECT_EQ(model->stallAfterLevel, c.stallAfter) << c.name;
    }
}

// The lab tells skill apart only when the models differ in the way the names promise.
TEST(PlayerModelTest, TheCarelessPlayerSlipsMoreThanTheCasualOneAndTheSharpOneNeverDoes) {
    const PlayerModel def = PlayerModel::Of(Style::Default), casual = PlayerModel::Of(Style::Casual),
                      careless = PlayerModel::Of(Style::Careless), sharp = PlayerModel::Of(Style::Sharp);
    EXPECT_FALSE(def.human);
    EXPECT_EQ(def.missDropChance + def.overlookMergeChance + def.forgetSocketChance, 0)
        << "the default player draws nothing";
    EXPECT_NEAR(careless.missDropChance, 0.1f, 0.001f) << "about one drop in ten";
    EXPECT_GT(careless.missDropChance, casual.missDropChance);
    EXPECT_GT(careless.overlookMergeChance, casual.overlookMergeChance);
    EXPECT_GT(careless.forgetSocketChance, casual.forgetSocketChance);
    EXPECT_LT(careless.upgradeChance, 1);
    EXPECT_EQ(careless.upgradesPerLook, 1) << "now and then one step, not all it can afford";
    EXPECT_GT(careless.thinkEveryFrames, casual.thinkEveryFrames);
    EXPECT_EQ(sharp.missDropChance + sharp.overlookMergeChance + sharp.forgetSocketChance, 0);
    EXPECT_TRUE(sharp.mergeFirst);
    EXPECT_LT(sharp.thinkEveryFrames, casual.thinkEveryFrames);
    EXPECT_EQ(sharp.upgradeChance, 1) << "spends the second currency at once";
    EXPECT_EQ(sharp.upgradesPerLook, -1) << "all of it";
}

class StalledPlayerTest : public ContentTest {};

// Level 1 is played as a person plays it; from level 2 on the player buys, merges and docks
// nothing and only presses PLAY (and retry): its board of level 1 fights alone, and after a few
// lost tries it stops.
TEST_F(StalledPlayerTest, AfterItsLevelItOnlyPressesPlayAndStopsAfterLosingThreeTries) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(2));
    AutoPlay({.style = Style::Stalled, .seed = 3, .stallAfterLevel = 1});
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 3; }, 900)) << "level 1 not won as a casual player wins it";
    const AutoPlayer::Account grown = player->account();
    EXPECT_GT(grown.bought[0], 0);
    ASSERT_TRUE(RunUntil([&] { return player->finished() || player->account().levelsCompleted > 1; }, 1800));
    const AutoPlayer::Account& a = player->account();
    EXPECT_EQ(a.bought[0] + a.bought[1] + a.bought[2], grown.bought[0] + grown.bought[1] + grown.bought[2]);
    EXPECT_EQ(a.merged, grown.merged);
    EXPECT_EQ(a.docked, grown.docked);
    EXPECT_EQ(a.upgradesBought, grown.upgradesBought);
    EXPECT_EQ(a.socketsBought, grown.socketsBought);
    if (player->finished()) {
        EXPECT_GE(a.levelsFailed - grown.levelsFailed, AutoPlayer::kStalledTries);
    }
}

}  // namespace
