/*
 * Checks how the math types convert to and from nlohmann JSON: member names and order, round
 * trips, and tolerance of incomplete or wrong input. Reading merges into the target value, so
 * members that are absent or unusable leave it as it was.
 */
#include "platform/math/MathJson.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/Debug.hpp"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(MathJson, WritesMembersByNameInDeclarationOrder) {
    // Member order shows up here because ordered_json keeps insertion order; plain json sorts its
    // keys.
    EXPECT_EQ(ordered_json(Vector3(1, 2, 3)).dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(ordered_json(Quaternion(0, 0, 0, 1)).dump(), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");
    EXPECT_EQ(ordered_json(Color(1, 0.5f, 0, 1)).dump(), R"({"r":1.0,"g":0.5,"b":0.0,"a":1.0})");
    EXPECT_EQ(ordered_json(Vector2(1, 2)).dump(), R"({"x":1.0,"y":2.0})");
    EXPECT_EQ(json(Vector4(1, 2, 3, 4))["w"], 4.0);
}

TEST(MathJson, RoundTripsEveryType) {
    Vector2 v2(1.5f, -2);
    Vector3 v3(0.1f, 0.2f, 0.3f);
    Vector4 v4(1, 2, 3, 4);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(json(v2).get<Vector2>(), v2);
    EXPECT_EQ(json(v3).get<Vector3>(), v3);
    EXPECT_EQ(ordered_json(v4).get<Vector4>(), v4);
    Quaternion back = ordered_json(q).get<Quaternion>();
    // Components are compared directly because quaternion equality would also accept the negated
    // quaternion.
    EXPECT_EQ(back.w, q.w);
    EXPECT_EQ(back.x, q.x);
    EXPECT_EQ(json(c).get<Color>(), c);
}

TEST(MathJson, MissingMembersKeepDefaultsAndExtrasAreIgnored) {
    EXPECT_EQ(json::parse(R"({"x":1,"q":7})").get<Vector3>(), Vector3(1, 0, 0));
    Quaternion q = json::parse("{}").get<Quaternion>();
    EXPECT_EQ(q.w, 1);
    EXPECT_EQ(json::parse(R"({"r":0.5})").get<Color>(), Color(0.5f, 0, 0, 1));
    Vector3 existing(4, 5, 6);
    from_json(json::parse(R"({"y":9})"), existing);
    EXPECT_EQ(existing, Vector3(4, 9, 6));
}

TEST(MathJson, WrongTypesKeepTheValueAndLogAnError) {
    // The capture has to exist before the reads so that it sees their errors.
    Debug::Capture capture;
    Vector3 v(1, 2, 3);
    from_json(json::parse(R"({"x":"oops","z":8})"), v);
    EXPECT_EQ(v, Vector3(1, 2, 8));
    from_json(json::parse("[1,2,3]"), v);
    EXPECT_EQ(v, Vector3(1, 2, 8));
    int errors = 0;
    for (const Debug::Line& line : capture.Lines()) errors += line.level == Debug::Level::Error;
    // One error comes from the string in x, whose neighbour z is still applied, and one from the
    // array as a whole.
    EXPECT_EQ(errors, 2);
}

}  // namespace
