// The content's data files: the built-in set, another folder, and the errors a designer sees.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

#include "content/data/ContentData.hpp"
#include "content/data/ContentReader.hpp"
#include "content/data/EmbeddedContent.hpp"
#include "content/scenes/LevelScene.hpp"
#include "fixtures/TempFolder.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/Json.hpp"

namespace {

// Checks how level and economy JSON becomes game data, from the built-in texts, from edited copies
// of them and from files in a temporary folder. Levels() and Economy() parse a fresh copy on each
// call; a test changes that copy, dumps it back to text and hands it to ContentReader::Read, so
// the rest of the input stays valid and the outcome comes from the change. The tests that call
// ContentData::UseFolder work on the set that LevelScene::BattleFor reads, so they put the
// built-in set back as their last step.
Json Levels() { return *JsonParse(EmbeddedContent::kLevels); }
Json Economy() { return *JsonParse(EmbeddedContent::kEconomy); }

// An input that is accepted fails here at once, so a mistake the reader stops noticing is reported
// even before its text is compared.
std::string ErrorOf(const Json& levels, const Json& economy) {
    std::string error;
    EXPECT_FALSE(ContentReader::Read(levels.dump(), economy.dump(), &error));
    return error;
}

TEST(ContentReaderTest, TheBuiltInFilesReadAndFeedEveryLevelScene) {
    std::string error;
    const auto data = ContentData::BuiltIn(&error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->levels.size(), static_cast<std::size_t>(ContentReader::kLevelScenes));
    // The reader's count and the scene range are separate constants that must change together:
    // scenes 2 to 6 need five entries, and scene n is fed by levels[n - 2].
    EXPECT_EQ(LevelScene::kLastLevel - LevelScene::kFirstLevel + 1, ContentReader::kLevelScenes);
    // Expected values come from the parsed file, not from literals, so rebalancing the game's data
    // does not break this test.
    EXPECT_EQ(data->levels[0].areas[0].towers[0].hp, Levels()["levels"][0]["areas"][0]["towers"][0]["hp"].get<int>());
    EXPECT_EQ(data->shop[0].price, Economy()["shop"]["battery"]["price"].get<int>());
    EXPECT_EQ(LevelScene::BattleFor(2).areas.size(), data->levels[0].areas.size());
}

TEST(ContentReaderTest, EachMistakeIsNamedByFileMemberAndWhatWouldDo) {
    // Each case carries both documents whole, though only one is changed. `expected` is searched
    // for inside the error, so it may leave out the file name or the end of the message.
    struct Case {
        const char* what;
        Json levels;
        Json economy;
        const char* expected;
    };
    std::vector<Case> cases;
    // Each call starts from a new copy, so changes do not add up from one case to the next.
    auto levels = [](auto change) {
        Json j = Levels();
        change(j);
        return j;
    };
    auto economy = [](auto change) {
        Json j = Economy();
        change(j);
        return j;
    };
    // List positions in the reported path count from 0: /levels/1 is the second level scene, scene
    // 3.
    cases.push_back({"negative health", levels([](Json& j) { j["levels"][1]["areas"][0]["towers"][0]["hp"] = -5; }),
                     Economy(),
                     "levels.json: /levels/1/areas/0/towers/0/hp: needs a whole number from 1 to 10000000, not -5"});
    cases.push_back({"a wave that is not a number",
                     levels([](Json& j) { j["levels"][0]["areas"][0]["towers"][0]["waves"][1] = "many"; }), Economy(),
                     "levels.json: /levels/0/areas/0/towers/0/waves/1: needs a whole number from 0 to 1000"});
    cases.push_back({"a misspelt member", levels([](Json& j) { j["levels"][2]["areas"][0]["towers"][0]["hpp"] = 3; }),
                     Economy(), "levels.json: /levels/2/areas/0/towers/0/hpp: is not a member this file knows"});
    cases.push_back({"a missing member", levels([](Json& j) { j["levels"][0]["areas"][0].erase("towers"); }), Economy(),
                     "levels.json: /levels/0/areas/0/towers: is missing"});
    cases.push_back({"no areas", levels([](Json& j) { j["tutorial"]["areas"] = Json::array(); }), Economy(),
                     "levels.json: /tutorial/areas: needs a list of 1 to 8 areas, not 0"});
    cases.push_back({"a level too few", levels([](Json& j) { j["levels"].erase(4); }), Economy(),
                     "levels.json: /levels: needs a list of 5 levels"});
    // The entry at index 1 must carry scene 1 + 2 = 3, so 4 is refused even though it is a level
    // scene's number.
    cases.push_back({"levels out of order", levels([](Json& j) { j["levels"][1]["scene"] = 4; }), Economy(),
                     "levels.json: /levels/1/scene: needs 3, not 4 (levels are listed in scene order, 2 to 6)"});
    // The value 1 does not matter here: the tutorial's entry takes no `scene` member at all, and
    // unknown members are errors.
    cases.push_back({"a scene on the tutorial", levels([](Json& j) { j["tutorial"]["scene"] = 1; }), Economy(),
                     "levels.json: /tutorial/scene: is not a member this file knows"});
    // Bounds read as written, past every list's limit a count of what is there.
    auto towers = [](std::size_t n) {
        // The list is filled with copies of its own valid first tower, so its length is the one
        // thing wrong with it.
        return [n](Json& j) {
            Json& list = j["tutorial"]["areas"][0]["towers"];
            while (list.size() < n) list.push_back(list[0]);
        };
    };
    cases.push_back({"too many towers", levels(towers(9)), Economy(),
                     "levels.json: /tutorial/areas/0/towers: needs a list of 1 to 8 towers, not 9"});
    cases.push_back(
        {"too many waves",
         levels([](Json& j) { j["levels"][0]["areas"][0]["towers"][0]["waves"] = Json(std::vector<int>(21, 1)); }),
         Economy(), "levels.json: /levels/0/areas/0/towers/0/waves: needs a list of 1 to 20 waves, not 21"});
    cases.push_back({"too many areas", levels([](Json& j) {
                         Json& list = j["levels"][0]["areas"];
                         while (list.size() < 9) list.push_back(list[0]);
                     }),
                     Economy(), "levels.json: /levels/0/areas: needs a list of 1 to 8 areas, not 9"});
    cases.push_back({"a spawn delay just under its least",
                     levels([](Json& j) { j["levels"][0]["areas"][0]["towers"][0]["spawnDelay"] = 0.19; }), Economy(),
                     "levels.json: /levels/0/areas/0/towers/0/spawnDelay: needs a number from 0.2 to 60, not 0.19"});
    cases.push_back({"a spawn delay just over its most",
                     levels([](Json& j) { j["levels"][0]["areas"][0]["towers"][0]["spawnDelay"] = 60.01; }), Economy(),
                     "needs a number from 0.2 to 60, not 60.01"});
    cases.push_back({"a shift past the lanes", levels([](Json& j) { j["levels"][0]["areas"][0]["shift"] = -21; }),
                     Economy(), "levels.json: /levels/0/areas/0/shift: needs a number from -20 to 20, not -21"});
    // Steps are numbered from 1, so index 2 must hold level 3.
    cases.push_back({"level numbers out of order", levels([](Json& j) { j["steps"][2]["level"] = 4; }), Economy(),
                     "levels.json: /steps/2/level: needs 3, not 4"});
    // One step is left where the least is five, as many as there are level scenes.
    cases.push_back({"too few level numbers", levels([](Json& j) { j["steps"] = Json::array({j["steps"][0]}); }),
                     Economy(), "levels.json: /steps: needs a list of 5 to 1000 levels"});
    // Zero itself is refused. The expected text stops at "from 0", so the exact lower bound is not
    // pinned here.
    cases.push_back({"a level with no towers' health", levels([](Json& j) { j["steps"][7]["hp"] = 0; }), Economy(),
                     "levels.json: /steps/7/hp: needs a number from 0"});
    cases.push_back({"levels beyond that grow easier", levels([](Json& j) { j["beyond"]["wavesGrowth"] = 0.9; }),
                     Economy(), "levels.json: /beyond/wavesGrowth: needs a number from 1"});
    cases.push_back({"no rule beyond the list", levels([](Json& j) { j.erase("beyond"); }), Economy(),
                     "levels.json: /beyond: is missing"});
    cases.push_back({"a fractional price", Levels(), economy([](Json& j) { j["shop"]["lamp"]["price"] = 2.5; }),
                     "economy.json: /shop/lamp/price: needs a whole number from 1 to 9999999, not 2.5"});
    // The first price of a strip must be 0; the second strip is tried, so the rule is shown to
    // reach past the first.
    cases.push_back({"a locked first socket", Levels(), economy([](Json& j) { j["stripSocketPrices"][1][0] = 100; }),
                     "economy.json: /stripSocketPrices/1/0: needs 0"});
    cases.push_back({"a multiplier below 1", Levels(), economy([](Json& j) { j["upgrades"]["priceMultiplier"] = 0.5; }),
                     "economy.json: /upgrades/priceMultiplier: needs a number from 1 to 100, not 0.5"});
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.levels, c.economy);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ContentReader::Read("{ nope", EmbeddedContent::kEconomy, &error));
    // rfind from position 0 tests for a prefix; whatever detail follows it is not compared.
    EXPECT_EQ(error.rfind("levels.json: not valid JSON", 0), 0u) << error;
}

TEST(ContentReaderTest, EveryLimitItselfIsAllowed) {
    Json levels = Levels();
    Json& tower = levels["levels"][0]["areas"][0]["towers"][0];
    tower["waves"] = Json(std::vector<int>(20, 1000));
    tower["hp"] = 10'000'000;
    // Growing an array can move its elements, so `tower` must not be used from here on, nor
    // `towers` once the areas grow. Working from the inside out also lets each copy carry the
    // limits already set: 8 areas of 8 towers, each with 20 waves of 1000.
    Json& towers = levels["levels"][0]["areas"][0]["towers"];
    while (towers.size() < 8) towers.push_back(towers[0]);
    Json& areas = levels["levels"][0]["areas"];
    while (areas.size() < 8) areas.push_back(areas[0]);
    // Both ends of the delay's range are tried, in the first tower only; the other copies keep the
    // built-in delay.
    for (double delay : {0.2, 60.0}) {
        areas[0]["towers"][0]["spawnDelay"] = delay;
        areas[0]["shift"] = -20;
        std::string error;
        const auto data = ContentReader::Read(levels.dump(), EmbeddedContent::kEconomy, &error);
        ASSERT_TRUE(data) << delay << ": " << error;
        EXPECT_FLOAT_EQ(data->levels[0].areas[0].towers[0].spawnDelay, static_cast<float>(delay));
    }
}

TEST(ContentReaderTest, OnlyRegularFilesOfAContentFilesSizeAreOpened) {
    const TempFolder temp("content-files");
    const std::string folder = temp.str();
    // A good economy file is in place, so the refusals below can only come from levels.json.
    ASSERT_TRUE(Files::WriteAllText(folder + "/economy.json", EmbeddedContent::kEconomy));
    // A pipe nobody writes would hold the game before its first frame.
    ASSERT_EQ(::mkfifo((folder + "/levels.json").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(ContentData::UseFolder(folder, &error));
    EXPECT_EQ(error, folder + "/levels.json is not a regular file");

    // The pipe has to go first: a plain write to the same path would open it and wait for a
    // reader.
    std::filesystem::remove(folder + "/levels.json");
    // 1 << 20 is 1048576, so this file is one byte over the limit. It holds only spaces, and the
    // error expected is about its size, not about bad JSON.
    ASSERT_TRUE(Files::WriteAllText(folder + "/levels.json", std::string((1 << 20) + 1, ' ')));
    EXPECT_FALSE(ContentData::UseFolder(folder, &error));
    EXPECT_EQ(error, folder + "/levels.json is 1048577 bytes; a content file is at most 1048576");
    ContentData::Use(*ContentData::BuiltIn(nullptr));
}

// Each level number scales the towers and waves of the scene it is played in; past the list the
// last round of scenes comes back, growing with each level beyond it.
TEST(ContentReaderTest, ALevelNumberShapesTheBattleOfItsScene) {
    // Index 1 is scene 3. Its areas are replaced by one tower with round numbers, so the scaled
    // results can be worked out by hand.
    Json levels = Levels();
    levels["levels"][1]["areas"] = *JsonParse(R"([{"shift": 0, "towers": [{"x": 0, "hp": 100, "waves": [0, 1, 4, 10],
                                                    "spawnDelay": 1}]}])");
    levels["steps"] = Json::array();
    // Ten steps make two full rounds of the five level scenes. Level n scales health by n / 2 and
    // waves by n, so level 7 gives 100 x 3.5 = 350 health and turns a wave of 4 into 28.
    for (int n = 1; n <= 10; ++n)
        levels["steps"].push_back({{"level", n}, {"hp", 0.5 * n}, {"waves", n}, {"maxRewardPerDefeat", 100 * n}});
    levels["steps"][2]["waves"] = 0.1;
    levels["beyond"] = {{"hpGrowth", 2}, {"wavesGrowth", 1.5}};
    std::string error;
    const auto data = ContentReader::Read(levels.dump(), EmbeddedContent::kEconomy, &error);
    ASSERT_TRUE(data) << error;
    // Level 12 in full: health is 100 x 3.5 x 4 = 1400. The wave factor is 7 x 2.25 = 15.75, which
    // turns 1, 4 and 10 into 15.75, 63 and 157.5, rounded to 16, 63 and 158. The reward stays at
    // level 7's 700, since the growth covers health and waves only.
    struct Case {
        int level;
        int hp;
        std::vector<int> waves;
        int reward;
    };
    // Scene 3 (the second level scene) plays levels 2, 7, 12, ...; level 12 repeats level 7's step
    // (the same scene in the last listed round) two levels past the list: x 4 health, x 2.25 waves.
    // A small factor may empty a wave (level 3's x 0.1 here: one enemy of 10, none of 1 or 4).
    for (const Case& c : {Case{2, 100, {0, 2, 8, 20}, 200}, Case{3, 150, {0, 0, 0, 1}, 300},
                          Case{7, 350, {0, 7, 28, 70}, 700}, Case{12, 1400, {0, 16, 63, 158}, 700}}) {
        // The first argument picks the scene's entry and the second the step, so level 3 can be
        // tried on the same tower although its own turn falls on scene 4.
        const BattleDesc battle = data->NumberedBattle(1, c.level);
        ASSERT_EQ(battle.areas.size(), 1u);
        EXPECT_EQ(battle.areas[0].towers[0].hp, c.hp) << "level " << c.level;
        EXPECT_EQ(battle.areas[0].towers[0].waves, c.waves) << "level " << c.level;
        EXPECT_EQ(battle.maxRewardPerDefeat, c.reward) << "level " << c.level;
    }
}

TEST(ContentReaderTest, AFolderReplacesTheBuiltInSetAndABadOneKeepsIt) {
    const TempFolder temp("content");
    const std::string folder = temp.str();
    ASSERT_TRUE(Files::WriteAllText(folder + "/economy.json", EmbeddedContent::kEconomy));
    std::string error;
    // Half a set is refused: the missing levels.json is not filled in from the built-in one.
    EXPECT_FALSE(ContentData::UseFolder(folder, &error));
    EXPECT_NE(error.find("cannot read " + folder + "/levels.json"), std::string::npos) << error;

    Json levels = Levels();
    levels["levels"][0]["areas"][0]["towers"][0]["hp"] = 777;
    // With the health factor at 1 in each step, the 777 comes through BattleFor unscaled.
    for (Json& step : levels["steps"]) step["hp"] = 1;
    ASSERT_TRUE(Files::WriteAllText(folder + "/levels.json", levels.dump()));
    ASSERT_TRUE(ContentData::UseFolder(folder, &error)) << error;
    EXPECT_EQ(LevelScene::BattleFor(2).areas[0].towers[0].hp, 777);

    // 0 is just under the least health of 1, so this folder fails on its content, not on a missing
    // file.
    levels["levels"][0]["areas"][0]["towers"][0]["hp"] = 0;
    ASSERT_TRUE(Files::WriteAllText(folder + "/levels.json", levels.dump()));
    EXPECT_FALSE(ContentData::UseFolder(folder, &error));
    // Errors from a folder start with the file's full path, where Read alone gives the bare file
    // name.
    EXPECT_EQ(error.rfind(folder + "/levels.json: /levels/0/", 0), 0u) << error;
    EXPECT_EQ(LevelScene::BattleFor(2).areas[0].towers[0].hp, 777) << "a bad folder leaves the data in use";

    ContentData::Use(*ContentData::BuiltIn(nullptr));
}

}  // namespace
