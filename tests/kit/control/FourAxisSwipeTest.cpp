/*
 * Feeds press and release pairs to the swipe component and checks both the angle it keeps and the
 * angles it reports to listeners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/KitTestScene.hpp"
#include "kit/control/FourAxisSwipe.hpp"

TEST(FourAxisSwipe, NearlyStraightSwipesSetTheAngleAndDiagonalsOrTapsKeepIt) {
    Engine engine;
    engine.NewScene("Test");
    auto* swipe = GameObject::Create("Swipe")->AddComponent<FourAxisSwipe>();
    std::vector<float> heard;
    swipe->onSwipe.AddListener([&](float angle) { heard.push_back(angle); });

    struct Case {
        Vector2 move;
        float angle;
    };
    // Angles run clockwise from up: 0 up, 90 right, 180 down, 270 left. The cases share one
    // component and depend on their order, as the diagonal and the tap must still read 180 from
    // the swipe before them.
    const Case cases[] = {
        {{100, 10}, 90}, {{-5, -200}, 180}, {{100, 100}, 180},  // a diagonal keeps the last one
        {{0, 0}, 180},   {{-100, 5}, 270},  {{3, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        const Vector2 from{500, 800};
        engine.input().PressPointer(from);
        engine.Frame(1.0f / 60);
        engine.input().ReleasePointer(from + c.move);
        engine.Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(swipe->GetSwipeAngle(), c.angle);
    }
    EXPECT_EQ(heard, (std::vector<float>{90, 180, 270, 0})) << "only recognised swipes are heard";
}
