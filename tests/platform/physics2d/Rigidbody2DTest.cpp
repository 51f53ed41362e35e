/*
 * Moves three bodies from the same start with the same velocity and compares where each body type
 * ends up. The expected fall is summed step by step in the test, then engine frames run until the
 * same number of physics steps has passed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/time/Engine.hpp"

TEST(Rigidbody2D, EachPhysicsStepMovesByVelocityAndOnlyDynamicBodiesFall) {
    Engine engine;
    engine.NewScene("Test");
    struct Case {
        RigidbodyType2D type;
        Vector2 expected;
    };
    // One second of physics steps from rest at (0, 0, 3) with velocity (1, 2).
    const float step = Time::fixedDeltaTime();
    const int steps = 50;
    float fall = 0;
    // Speed grows before each move, so step i adds 9.81 * step * i * step. At a step of 0.02 the
    // sum is about 5.003, against 4.905 from the closed formula, a gap far wider than the 1e-3
    // tolerance.
    for (int i = 1; i <= steps; ++i) fall += 9.81f * step * static_cast<float>(i) * step;
    const Case cases[] = {{RigidbodyType2D::Kinematic, {1, 2}},
                          {RigidbodyType2D::Static, {0, 0}},
                          {RigidbodyType2D::Dynamic, {1, 2 - fall}}};
    std::vector<Rigidbody2D*> bodies;
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition({0, 0, 3});
        auto* body = go->AddComponent<Rigidbody2D>();
        body->bodyType = c.type;
        body->SetVelocity({1, 2});
        bodies.push_back(body);
    }
    int taken = 0;
    while (taken < steps) {
        engine.Frame(step);
        taken += engine.fixedStepsLastFrame();
    }
    ASSERT_EQ(taken, steps);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->position().x, cases[i].expected.x, 1e-3f);
        EXPECT_NEAR(bodies[i]->position().y, cases[i].expected.y, 1e-3f);
        EXPECT_FLOAT_EQ(bodies[i]->transform()->position().z, 3.0f);
    }
}
