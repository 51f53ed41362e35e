/*
 * Checks the JSON helpers that save data goes through: printing, parsing and reading single
 * fields. Bad input must not throw: JsonParse returns nullopt for malformed text, and JsonRead
 * returns false and leaves its target untouched for a missing or unsuitable value. That lets a
 * record start with its defaults and take over only the fields that fit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/storage/Json.hpp"

namespace {
// Defaults such as 1, -1, 2.5 and "battery" differ from zero or empty, so a field wrongly cleared
// by a failed read can be told from one left alone.
struct PartRecord {
    int partLevel = 1;
    int partTypeIndex = 0;
    bool slotted = false;
    int slotIndex = -1;
    float speed = 2.5f;
    std::string name = "battery";
};

// The results of JsonRead are ignored on purpose: a field that cannot be read keeps its default,
// and the remaining fields are still tried.
PartRecord Read(const Json& j) {
    PartRecord r;
    JsonRead(j, "partLevel", r.partLevel);
    JsonRead(j, "partTypeIndex", r.partTypeIndex);
    JsonRead(j, "slotted", r.slotted);
    JsonRead(j, "slotIndex", r.slotIndex);
    JsonRead(j, "speed", r.speed);
    JsonRead(j, "name", r.name);
    return r;
}
}  // namespace

// Keys print in the order they were added; sorted output would put "income" before "partData". A
// null reference is written as an object with instanceID 0, not as JSON null.
TEST(JsonTest, PrettyKeepsDeclaredOrderWithFourSpaces) {
    Json record;
    record["partData"] = Json::array();
    record["income"] = 120;
    record["unlockedZones"] = 2;
    record["parent"] = JsonInstanceRef(-4210);
    record["partComponent"] = JsonNullRef();
    EXPECT_EQ(JsonPretty(record),
              "{\n"
              "    \"partData\": [],\n"
              "    \"income\": 120,\n"
              "    \"unlockedZones\": 2,\n"
              "    \"parent\": {\n"
              "        \"instanceID\": -4210\n"
              "    },\n"
              "    \"partComponent\": {\n"
              "        \"instanceID\": 0\n"
              "    }\n"
              "}");
}

TEST(JsonTest, PrettyNeverThrowsOnBadText) {
    // The byte 0xFF cannot occur in valid UTF-8, so a strict serializer would reject this string.
    Json j = {{"name", std::string("bad \xff byte")}};
    EXPECT_NO_THROW(JsonPretty(j));
}

TEST(JsonTest, ParseReportsErrorsWithoutThrowing) {
    std::string error;
    EXPECT_EQ(JsonParse("{\"income\": ", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    // The error argument is optional. Empty text is an error too, not an empty object.
    EXPECT_EQ(JsonParse(""), std::nullopt);
    // The whole text must be one value: trailing words fail, while the surrounding spaces in the
    // next case are accepted.
    EXPECT_EQ(JsonParse("{} trailing"), std::nullopt);
    auto ok = JsonParse(" {\"income\": 7} ");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)["income"], 7);
}

TEST(JsonTest, ReaderKeepsDefaultsForMissingAndWrongTypes) {
    struct Case {
        const char* text;
        int partLevel;
        bool slotted;
        int slotIndex;
        float speed;
        std::string name;
    };
    // Values are not converted across types: "3" is no integer, 1 is no bool and 2.5 is no int. A
    // whole number such as 4 does fit a float. 99999999999 is beyond a 32-bit int, so partLevel
    // stays 1 instead of being cut down. An array at the root has no fields, so every default
    // stays.
    const Case cases[] = {
        {R"({})", 1, false, -1, 2.5f, "battery"},
        {R"({"partLevel": 3, "slotted": true, "slotIndex": 2, "speed": 4, "name": "lamp", "extra": [1, 2]})", 3, true,
         2, 4.0f, "lamp"},
        {R"({"partLevel": "3", "slotted": 1, "slotIndex": 2.5, "speed": "fast", "name": 5})", 1, false, -1, 2.5f,
         "battery"},
        {R"({"partLevel": 99999999999, "slotIndex": null, "speed": 0.25})", 1, false, -1, 0.25f, "battery"},
        {R"([1, 2, 3])", 1, false, -1, 2.5f, "battery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = JsonParse(c.text);
        ASSERT_TRUE(parsed.has_value());
        PartRecord r = Read(*parsed);
        EXPECT_EQ(r.partLevel, c.partLevel);
        EXPECT_EQ(r.slotted, c.slotted);
        EXPECT_EQ(r.slotIndex, c.slotIndex);
        EXPECT_FLOAT_EQ(r.speed, c.speed);
        EXPECT_EQ(r.name, c.name);
    }
}

TEST(JsonTest, ReaderHandlesContainersWithoutThrowing) {
    auto j = JsonParse(R"({"list": [1, 2, 3], "bad": [1, "two"]})");
    ASSERT_TRUE(j.has_value());
    // bad starts with a 9 so that a partial read would show. Its first element, 1, is valid and
    // the second is not, and the vector must still hold just the 9.
    std::vector<int> list, bad = {9};
    EXPECT_TRUE(JsonRead(*j, "list", list));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(JsonRead(*j, "bad", bad));
    EXPECT_EQ(bad, std::vector<int>{9});
    unsigned small = 5;
    // A negative number is refused for an unsigned target; wrapped around, -1 would become a huge
    // positive value.
    EXPECT_FALSE(JsonRead(*JsonParse(R"({"n": -1})"), "n", small));
    EXPECT_EQ(small, 5u);
}
