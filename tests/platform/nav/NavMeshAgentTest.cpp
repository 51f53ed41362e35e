/*
 * Walks a navigation agent across a scene with no obstacles and checks its arrival, speed,
 * stopping, time scaling and handling of refused orders. The fixture builds a new scene with one
 * agent for each test. A test then sets a destination, runs engine frames to advance the walk, and
 * reads the transform and path state afterwards. Destinations and pauses take effect through those
 * frames, while Warp and disabling are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
constexpr float kFrame = 1.0f / 60;
const std::string kNotOnMesh =
    "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.";

struct AgentFixture : ::testing::Test {
    Engine engine;
    NavMeshAgent* agent = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        GameObject* unit = GameObject::Create("Unit");
        // Standing at y = 0.5 lets the tests notice height changes: the agent has to keep this y
        // whatever height a destination has.
        unit->transform()->SetPosition({0, 0.5f, 0});
        agent = unit->AddComponent<NavMeshAgent>();
    }
    Vector3 position() const { return agent->transform()->position(); }
};
}  // namespace

TEST_F(AgentFixture, WalksToTheDestinationAtUpToItsSpeedOnTheGround) {
    ASSERT_TRUE(agent->SetDestination({10, 3, 0}));  // the target's height does not lift the agent
    EXPECT_TRUE(agent->hasPath());
    // Measured over the ground: counting the 2.5 units of height as well would give about 10.3.
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 10);

    float fastest = 0;
    int frames = 0;
    // The cap of 600 frames is ten seconds, so an agent that never arrives fails the check below
    // instead of looping forever.
    while (agent->hasPath() && frames < 600) {
        engine.Frame(kFrame);
        fastest = std::max(fastest, agent->velocity().magnitude());
        EXPECT_LE(position().x, 10.0f + 1e-4f);
        ++frames;
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(position().x, 10, 1e-3f);
    EXPECT_FLOAT_EQ(position().y, 0.5f);
    EXPECT_NEAR(agent->remainingDistance(), 0, 1e-3f);
    EXPECT_NEAR(fastest, agent->speed, 1e-3f);
    // 10 units at 3.5 u/s plus the time lost speeding up and braking at 8 u/s².
    const float expected = 10 / 3.5f + 3.5f / 8;
    // Speeding up and braking each cost v / 2a, together 3.5 / 8 = 0.44 s, so the walk takes about
    // 2.86 + 0.44 = 3.3 s, or 198 frames. The 3.5 and 8 are written out and must match the agent's
    // default speed and acceleration.
    EXPECT_NEAR(frames * kFrame, expected, 0.1f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    // It turned to face the way it went (+x), at most angularSpeed per second.
    EXPECT_NEAR(agent->transform()->forward().x, 1, 1e-3f);
}

TEST_F(AgentFixture, StopsAtTheStoppingDistance) {
    agent->stoppingDistance = 2;
    agent->SetDestination({0, 0, -10});
    engine.RunSeconds(5, kFrame);
    EXPECT_FALSE(agent->hasPath());
    // Two units short of z = -10. The remaining distance is still measured to the destination
    // itself, so it ends at 2 and not at 0.
    EXPECT_NEAR(position().z, -8, 1e-3f);
    EXPECT_NEAR(agent->remainingDistance(), 2, 1e-3f);
}

TEST_F(AgentFixture, IsStoppedHoldsItAndResetPathDropsTheDestination) {
    agent->SetDestination({10, 0, 0});
    engine.RunFrames(30, kFrame);
    const Vector3 held = position();
    agent->isStopped = true;
    engine.RunFrames(30, kFrame);
    // Exact equality: a stopped agent does not coast on while braking, and it keeps its path so
    // that clearing the flag resumes the walk.
    EXPECT_EQ(position(), held);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    engine.RunFrames(30, kFrame);
    EXPECT_GT(position().x, held.x);
    agent->ResetPath();
    const Vector3 left = position();
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(position(), left);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(AgentFixture, FollowsTheScaledClock) {
    agent->SetDestination({10, 0, 0});
    Time::SetTimeScale(0);
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(position(), Vector3(0, 0.5f, 0));
    Time::SetTimeScale(2);
    // At normal speed these two seconds would bring it only to about x = 6.2, so arriving proves
    // that the scale is applied.
    engine.RunFrames(120, kFrame);  // four seconds of game time
    EXPECT_NEAR(position().x, 10, 1e-3f);
}

TEST_F(AgentFixture, ADisabledAgentTakesNoDestinationAndDoesNotMove) {
    agent->SetEnabled(false);
    Debug::Capture log;
    EXPECT_FALSE(agent->SetDestination({10, 0, 0}));
    EXPECT_TRUE(log.ContainsError(kNotOnMesh));
    EXPECT_FALSE(agent->hasPath());
    engine.RunFrames(60, kFrame);
    EXPECT_EQ(position(), Vector3(0, 0.5f, 0));

    // Switching an agent off mid-walk freezes it and forgets the path.
    agent->SetEnabled(true);
    agent->SetDestination({10, 0, 0});
    engine.RunFrames(30, kFrame);
    agent->SetEnabled(false);
    const Vector3 held = position();
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(position(), held);
    agent->SetEnabled(true);
    // Enabling it again does not bring the old path back; a new destination is needed.
    EXPECT_FALSE(agent->hasPath());

    // The component itself is enabled here, so this refusal comes from the inactive object alone.
    agent->gameObject()->SetActive(false);
    EXPECT_FALSE(agent->SetDestination({1, 0, 0}));
}

TEST_F(AgentFixture, WarpMovesAtOnceWithoutAPath) {
    agent->SetDestination({10, 0, 0});
    agent->Warp({3, 0.5f, 3});
    EXPECT_EQ(position(), Vector3(3, 0.5f, 3));
    EXPECT_FALSE(agent->hasPath());
    // These frames would show the agent heading for the old destination if the warp had left any
    // of it behind.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(position(), Vector3(3, 0.5f, 3));
}
