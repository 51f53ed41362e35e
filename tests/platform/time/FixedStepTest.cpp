/*
 * Plays whole engine frames of chosen length and reads back how many fixed steps ran, what the
 * clock reported and in which order the callbacks came. Frame time is capped, multiplied by the
 * time scale and added to an accumulator, which is spent in steps of 0.02 s before Update runs.
 * Each test builds its engine and scene before it touches the static Time calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Log = std::vector<std::string>;

struct StepCase {
    const char* name;
    float frameTime;
    float timeScale;
    // One expected count per frame; the length of the list is also the number of frames played.
    std::vector<int> stepsPerFrame;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};
}  // namespace

// Time left over carries into the next frame, so counts vary at a constant frame time. At 1/60 s
// the first frame holds 0.0167 s and runs no step; the second reaches 0.0333 s, runs one and
// leaves 0.0133 s.
TEST_P(FixedSteps, OnePerWholeStepOfAccumulatedScaledTime) {
    const StepCase& c = GetParam();
    Engine engine;
    engine.NewScene("Test");
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
        engine.Frame(c.frameTime);
        steps.push_back(engine.fixedStepsLastFrame());
    }
    EXPECT_EQ(c.stepsPerFrame, steps);
}

// The one-second frame counts as 1/3 s: 16 steps use 0.32 s, and the 0.0133 s left lifts the next
// frame to 17.
INSTANTIATE_TEST_SUITE_P(Time, FixedSteps,
                         ::testing::Values(StepCase{"sixty_hertz", 1.0f / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1}},
                                           StepCase{"slow_frames", 0.05f, 1, {2, 3, 2, 3}},
                                           StepCase{"capped_long_frame", 1.0f, 1, {16, 17, 17}},
                                           StepCase{"triple_speed", 0.02f, 3, {3, 3}},
                                           StepCase{"half_speed", 0.02f, 0.5f, {0, 1, 0, 1}},
                                           StepCase{"stopped_clock", 0.02f, 0, {0, 0, 0}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Time, ClockValuesInsideAndOutsideFixedSteps) {
    struct Reader : MonoBehaviour {
        Log* log = nullptr;
        void FixedUpdate() override {
            log->push_back("fixed dt " + std::to_string(Time::deltaTime()) + (Time::inFixedTimeStep() ? " in" : ""));
        }
        void Update() override {
            log->push_back("dt " + std::to_string(Time::deltaTime()) + " unscaled " +
                           std::to_string(Time::unscaledDeltaTime()) + " frame " + std::to_string(Time::frameCount()));
        }
    };
    Log log;
    Engine engine;
    engine.NewScene("Test");
    GameObject::Create("R")->AddComponent<Reader>()->log = &log;
    Time::SetTimeScale(2);
    engine.Frame(0.5f);  // capped to 1/3 s, then scaled
    // 0.6667 s of scaled time holds 33 whole steps. The scale changes how many steps run, not the
    // 0.02 s each one reports.
    EXPECT_EQ(33, engine.fixedStepsLastFrame());
    EXPECT_EQ("fixed dt 0.020000 in", log.front());
    EXPECT_EQ("dt 0.666667 unscaled 0.500000 frame 1", log.back());
    EXPECT_NEAR(0.6667f, Time::time(), 1e-4f);
    EXPECT_NEAR(0.5f, Time::unscaledTime(), 1e-6f);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST(Time, EachStepRunsFixedUpdateThenPhysicsThenFixedStepRoutines) {
    struct Physics : EngineSystem {
        Log* log = nullptr;
        void FixedStep(float step) override { log->push_back("physics " + std::to_string(step)); }
    };
    struct Stepper : MonoBehaviour {
        Log* log = nullptr;
        void FixedUpdate() override { log->push_back("FixedUpdate"); }
        Routine AfterSteps() {
            for (;;) {
                co_await WaitForFixedUpdate();
                log->push_back("routine");
            }
        }
    };
    Log log;
    Engine engine;
    engine.NewScene("Test");
    engine.AddSystem<Physics>().log = &log;
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    s->log = &log;
    s->StartCoroutine(s->AfterSteps());
    // Exactly two steps: the three stages finish for one step before the next begins.
    engine.Frame(0.04f);
    EXPECT_EQ((Log{"FixedUpdate", "physics 0.020000", "routine", "FixedUpdate", "physics 0.020000", "routine"}), log);
    log.clear();
    // Half a step only accumulates, so the waiting routine is not resumed either.
    engine.Frame(0.01f);
    EXPECT_EQ(Log{}, log);
}
