// The content's data files: the built-in set, another folder, and the errors a designer sees.
#include <gtest/gtest.h>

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

Json Levels() { return *JsonParse(EmbeddedContent::kLevels); }
Json Economy() { return *JsonParse(EmbeddedContent::kEconomy); }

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
    EXPECT_EQ(LevelScene::kLastLevel - LevelScene::kFirstLevel + 1, ContentReader::kLevelScenes);
    EXPECT_EQ(data->levels[0].areas[0].towers[0].hp, Levels()["levels"][0]["areas"][0]["towers"][0]["hp"].get<int>());
    EXPECT_EQ(data->shop[0].price, Economy()["shop"]["battery"]["price"].get<int>());
    EXPECT_EQ(LevelScene::BattleFor(2).areas.size(), data->levels[0].areas.size());
}

TEST(ContentReaderTest, EachMistakeIsNamedByFileMemberAndWhatWouldDo) {
    struct Case {
        const char* what;
        Json levels;
        Json economy;
        const char* expected;
    };
    std::vector<Case> cases;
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
                     "levels.json: /tutorial/areas: needs a list of at least one area"});
    cases.push_back({"a level too few", levels([](Json& j) { j["levels"].erase(4); }), Economy(),
                     "levels.json: /levels: needs a list of 5 levels"});
    cases.push_back({"levels out of order", levels([](Json& j) { j["levels"][1]["scene"] = 4; }), Economy(),
                     "levels.json: /levels/1/scene: needs a whole number from 3 to 3, not 4"});
    cases.push_back({"a fractional price", Levels(), economy([](Json& j) { j["shop"]["lamp"]["price"] = 2.5; }),
                     "economy.json: /shop/lamp/price: needs a whole number from 1 to 9999999, not 2.5"});
    cases.push_back({"a locked first socket", Levels(), economy([](Json& j) { j["stripSocketPrices"][1][0] = 100; }),
                     "economy.json: /stripSocketPrices/1/0: needs 0"});
    cases.push_back({"a multiplier below 1", Levels(), economy([](Json& j) { j["upgrades"]["priceMultiplier"] = 0.5; }),
                     "economy.json: /upgrades/priceMultiplier: needs a number from 1"});
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.levels, c.economy);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ContentReader::Read("{ nope", EmbeddedContent::kEconomy, &error));
    EXPECT_EQ(error.rfind("levels.json: not valid JSON", 0), 0u) << error;
}

TEST(ContentReaderTest, AFolderReplacesTheBuiltInSetAndABadOneKeepsIt) {
    const TempFolder temp("content");
    const std::string folder = temp.str();
    ASSERT_TRUE(Files::WriteAllText(folder + "/economy.json", EmbeddedContent::kEconomy));
    std::string error;
    EXPECT_FALSE(ContentData::UseFolder(folder, &error));
    EXPECT_NE(error.find("cannot read " + folder + "/levels.json"), std::string::npos) << error;

    Json levels = Levels();
    levels["levels"][0]["areas"][0]["towers"][0]["hp"] = 777;
    ASSERT_TRUE(Files::WriteAllText(folder + "/levels.json", levels.dump()));
    ASSERT_TRUE(ContentData::UseFolder(folder, &error)) << error;
    EXPECT_EQ(LevelScene::BattleFor(2).areas[0].towers[0].hp, 777);

    levels["levels"][0]["areas"][0]["towers"][0]["hp"] = 0;
    ASSERT_TRUE(Files::WriteAllText(folder + "/levels.json", levels.dump()));
    EXPECT_FALSE(ContentData::UseFolder(folder, &error));
    EXPECT_EQ(error.rfind(folder + "/levels.json: /levels/0/", 0), 0u) << error;
    EXPECT_EQ(LevelScene::BattleFor(2).areas[0].towers[0].hp, 777) << "a bad folder leaves the data in use";

    ContentData::Use(*ContentData::BuiltIn(nullptr));
}

}  // namespace
