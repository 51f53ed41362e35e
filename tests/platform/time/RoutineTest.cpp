/*
 * Checks when coroutines and delayed calls run, by letting them write to a shared log and
 * comparing it with the exact expected lines. A routine runs up to its first wait inside
 * StartCoroutine; after that, engine frames resume it, and the number after "@" is the frame in
 * which it went on. The tests then stop routines by handle, deactivation or destruction and check
 * that the log stays as it was and that no routine is left running. Invoke is covered last,
 * because it follows different rules on deactivation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Log = std::vector<std::string>;
// Waits in seconds are worked out against this length: 0.1 s is 6 frames at normal speed.
constexpr float kFrame = 1.0f / 60.0f;

// Supplies the routines under test. Note writes through the log pointer without a check, so the
// pointer must be set before a routine is started, as the first step already logs.
struct Runner : MonoBehaviour {
    Log* log = nullptr;
    explicit Runner(Log* into = nullptr) : log(into) {}
    void Note(const std::string& what) { log->push_back(what); }

    // Notes the frame it resumes in after the wait.
    Routine NoteAfter(RoutineWait wait, std::string name) {
        // The wait and the name are taken by value, so they live in the coroutine's own frame and
        // are still there after the caller's temporaries are gone.
        co_await std::move(wait);
        Note(name + "@" + std::to_string(Time::frameCount()));
    }
    // Never finishes by itself. It logs before it waits, so a start followed by two frames gives
    // three entries.
    Routine Ticker(std::string name) {
        for (;;) {
            Note(name);
            co_await WaitForNextFrame();
        }
    }
    // With a count of 0 both notes would be written in the same call, since the loop never
    // suspends.
    Routine Frames(std::string name, int frames) {
        Note(name + " begin");
        for (int i = 0; i < frames; ++i) co_await WaitForNextFrame();
        Note(name + " end@" + std::to_string(Time::frameCount()));
    }
    Routine AwaitHandle(Coroutine other) {
        co_await other;
        Note("waiter@" + std::to_string(Time::frameCount()));
    }
    // Awaits a routine directly instead of through a handle: the inner one runs as part of this
    // one and has no separate StartCoroutine call.
    Routine Outer() {
        Note("outer begin");
        co_await Frames("inner", 2);
        Note("outer end@" + std::to_string(Time::frameCount()));
    }
};

// The log is declared before the engine, so it is destroyed after it and outlives the components
// that hold a pointer to it. The runner is a borrowed pointer and dangles once a test destroys its
// object.
struct Fixture {
    Log log;
    Engine engine;
    Runner* runner = nullptr;
    Fixture() {
        engine.NewScene("Test");
        runner = GameObject::Create("Runner")->AddComponent<Runner>(&log);
    }
};
}  // namespace

TEST(Routines, FirstStepRunsInsideStartAndEveryWaitEndsOnALaterFrame) {
    Fixture f;
    f.runner->StartCoroutine(f.runner->Frames("a", 1));
    EXPECT_EQ((Log{"a begin"}), f.log);

    // Zero-second waits and next-frame waits started during a frame still wait for the next one.
    f.runner->StartCoroutine(f.runner->NoteAfter(WaitForSeconds(0), "zero"));
    f.runner->StartCoroutine(f.runner->NoteAfter(WaitForSeconds(-1), "negative"));
    f.engine.Frame(kFrame);
    struct Late : MonoBehaviour {
        Runner* runner = nullptr;
        void Update() override {
            // The frame check makes this start exactly one routine, from inside frame 2; the wait
            // of zero seconds then ends in frame 3, not in frame 2.
            if (Time::frameCount() == 2) runner->StartCoroutine(runner->NoteAfter(WaitForSeconds(0), "in update"));
        }
    };
    GameObject::Create("Late")->AddComponent<Late>()->runner = f.runner;
    f.engine.RunFrames(3, kFrame);
    EXPECT_EQ((Log{"a begin", "a end@1", "zero@1", "negative@1", "in update@3"}), f.log);
}

// The expected frame is the wait divided by the time one frame adds. Half a second takes 30 frames
// at normal speed, 10 at triple speed, where a frame adds 0.05 s, and 60 at half speed. Realtime
// waits ignore the scale and stay at 30.
struct SecondsCase {
    const char* name;
    float seconds;
    bool realtime;
    float timeScale;
    int expectedFrame;  // 0: never within 120 frames
};

class SecondsWait : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsWait, ResumesOnTheFirstFrameTheTimeHasPassed) {
    const SecondsCase& c = GetParam();
    Fixture f;
    Time::SetTimeScale(c.timeScale);
    f.runner->StartCoroutine(
        f.runner->NoteAfter(c.realtime ? WaitForSecondsRealtime(c.seconds) : WaitForSeconds(c.seconds), "w"));
    // Two seconds of real time, twice what the slowest case that ends needs, so an empty log shows
    // that the stopped clock holds the wait.
    f.engine.RunFrames(120, kFrame);
    if (c.expectedFrame == 0) EXPECT_EQ(Log{}, f.log);
    else EXPECT_EQ(Log{"w@" + std::to_string(c.expectedFrame)}, f.log);
}

INSTANTIATE_TEST_SUITE_P(Routines, SecondsWait,
                         ::testing::Values(SecondsCase{"scaled", 0.5f, false, 1, 30},
                                           SecondsCase{"fast", 0.5f, false, 3, 10},
                                           SecondsCase{"slow", 0.5f, false, 0.5f, 60},
                                           SecondsCase{"stopped clock", 0.5f, false, 0, 0},
                                           SecondsCase{"realtime", 0.5f, true, 3, 30},
                                           SecondsCase{"realtime stopped clock", 0.5f, true, 0, 30}),
                         [](const auto& testCase) {
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces are replaced.
                             std::string name = testCase.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(Routines, WaitUntilChecksEachFrameAndSecondsCountFromTheFrameOfTheWait) {
    Fixture f;
    bool open = false;
    f.runner->StartCoroutine(f.runner->NoteAfter(WaitUntil([&] { return open; }), "until"));
    struct Later : MonoBehaviour {
        Runner* runner = nullptr;
        void Update() override {
            if (Time::frameCount() == 6) runner->StartCoroutine(runner->NoteAfter(WaitForSeconds(0.1f), "seconds"));
        }
    };
    GameObject::Create("Later")->AddComponent<Later>()->runner = f.runner;
    f.engine.RunFrames(5, kFrame);
    // Set between frames 5 and 6, so the condition is first found true in frame 6. The routine
    // holds a reference to this variable, which therefore has to stay alive while frames run.
    open = true;
    f.engine.RunFrames(10, kFrame);
    // During frame 6 the clock stands at 0.1 s; the wait ends when it reaches 0.2 s.
    EXPECT_EQ((Log{"until@6", "seconds@12"}), f.log);
}

TEST(Routines, WaitingForAnotherRoutineResumesWhenItFinishes) {
    Fixture f;
    Coroutine worker = f.runner->StartCoroutine(f.runner->Frames("worker", 3));
    f.runner->StartCoroutine(f.runner->AwaitHandle(worker));
    f.runner->StartCoroutine(f.runner->Outer());
    f.engine.RunFrames(5, kFrame);
    // Both kinds of waiting go on in the frame in which the awaited routine ends: the outer one in
    // frame 2, the handle's waiter in frame 3.
    EXPECT_EQ((Log{"worker begin", "outer begin", "inner begin", "inner end@2", "outer end@2", "worker end@3",
                   "waiter@3"}),
              f.log);

    f.log.clear();
    f.runner->StartCoroutine(f.runner->AwaitHandle(Coroutine{}));  // nothing to wait for
    f.runner->StartCoroutine(f.runner->AwaitHandle(worker));       // finished already
    // No frame has run since the two starts, so neither wait suspended: both notes were written
    // inside StartCoroutine, with the count still at 5.
    EXPECT_EQ((Log{"waiter@5", "waiter@5"}), f.log);
}

// Order follows the starts across both components, not the component or the kind of wait. In frame
// 1 the clock reaches 0.0167 s, which ends the 0.01 s wait, so "d" goes on after "b" and "c". "a"
// needs 0.05 s, which is frame 3.
TEST(Routines, StartOrderIsTheResumeOrder) {
    Fixture f;
    auto* second = f.runner->gameObject()->AddComponent<Runner>(&f.log);
    f.runner->StartCoroutine(f.runner->NoteAfter(WaitForSeconds(0.05f), "a"));
    second->StartCoroutine(second->NoteAfter(WaitForNextFrame(), "b"));
    f.runner->StartCoroutine(f.runner->NoteAfter(WaitForNextFrame(), "c"));
    second->StartCoroutine(second->NoteAfter(WaitForSeconds(0.01f), "d"));
    f.engine.RunFrames(3, kFrame);
    EXPECT_EQ((Log{"b@1", "c@1", "d@1", "a@3"}), f.log);
}

TEST(Routines, DeactivationStopsThemForGoodAndDisablingDoesNot) {
    Fixture f;
    f.runner->StartCoroutine(f.runner->Ticker("t"));
    f.runner->SetEnabled(false);
    f.engine.RunFrames(2, kFrame);
    // One entry from the start and one from each of the two frames played while disabled.
    EXPECT_EQ((Log{"t", "t", "t"}), f.log);

    f.runner->SetEnabled(true);
    f.runner->gameObject()->SetActive(false);
    f.engine.RunFrames(2, kFrame);
    f.runner->gameObject()->SetActive(true);
    f.engine.RunFrames(2, kFrame);
    // Activating the object again does not bring the routine back; it would have to be started
    // anew.
    EXPECT_EQ((Log{"t", "t", "t"}), f.log);
    EXPECT_EQ(0u, f.engine.routines().RunningCount());
}

TEST(Routines, DeactivatingAParentStopsTheRoutinesBelow) {
    Fixture f;
    GameObject* child = GameObject::Create("Child", f.runner->transform());
    auto* below = child->AddComponent<Runner>(&f.log);
    below->StartCoroutine(below->Ticker("below"));
    // The child's own active flag is not touched; it becomes inactive through its parent, and that
    // is enough to stop its routine.
    f.runner->gameObject()->SetActive(false);
    f.engine.RunFrames(2, kFrame);
    EXPECT_EQ((Log{"below"}), f.log);
}

// Each way of stopping gets a fresh fixture, because some of them destroy the runner. The log
// holds one entry from the start and one from the first frame, which makes 2. Object::Destroy is
// carried out during the next frame, after the routine has ticked once more, which makes 3.
TEST(Routines, StoppedRoutinesNeverResume) {
    struct StopCase {
        const char* how;
        std::function<void(Runner&, Coroutine)> stop;
        std::size_t steps;  // a deferred destroy still lets the routine run in the frame it is carried out
    };
    const std::vector<StopCase> cases{
        {"by handle", [](Runner& r, Coroutine h) { r.StopCoroutine(h); }, 2},
        {"stop all", [](Runner& r, Coroutine) { r.StopAllCoroutines(); }, 2},
        {"destroying the component", [](Runner& r, Coroutine) { Object::Destroy(&r); }, 3},
        {"destroying the object", [](Runner& r, Coroutine) { Object::Destroy(r.gameObject()); }, 3},
        {"destroying the object at once", [](Runner& r, Coroutine) { Object::DestroyImmediate(r.gameObject()); }, 2},
    };
    for (const StopCase& c : cases) {
        Fixture f;
        Coroutine h = f.runner->StartCoroutine(f.runner->Ticker("t"));
        f.engine.Frame(kFrame);
        c.stop(*f.runner, h);
        f.engine.RunFrames(3, kFrame);
        EXPECT_EQ(c.steps, f.log.size()) << c.how;
        EXPECT_EQ(0u, f.engine.routines().RunningCount()) << c.how;
    }
}

// Only the outer handle is stopped. Had the inner routine survived, it would have logged its end
// in frame 2, well within the four frames played.
TEST(Routines, StoppingARoutineStopsTheRoutineItRunsInside) {
    Fixture f;
    Coroutine outer = f.runner->StartCoroutine(f.runner->Outer());
    f.runner->StopCoroutine(outer);
    f.engine.RunFrames(4, kFrame);
    EXPECT_EQ((Log{"outer begin", "inner begin"}), f.log);
    EXPECT_EQ(0u, f.engine.routines().RunningCount());
}

// The waiter belongs to another component, so stopping the worker leaves it alive. It counts the
// stopped worker as finished, but goes on only when the next frame runs, so no foreign code runs
// inside StopCoroutine.
TEST(Routines, AWaiterOfAStoppedRoutineGoesOnInTheNextRoutineStep) {
    Fixture f;
    auto* other = GameObject::Create("Other")->AddComponent<Runner>(&f.log);
    Coroutine worker = f.runner->StartCoroutine(f.runner->Frames("worker", 10));
    other->StartCoroutine(other->AwaitHandle(worker));
    f.runner->StopCoroutine(worker);
    EXPECT_EQ((Log{"worker begin"}), f.log);  // not inside the stop call
    f.engine.Frame(kFrame);
    EXPECT_EQ((Log{"worker begin", "waiter@1"}), f.log);
}

TEST(Routines, AWaiterStoppedWithItsOwnerDoesNotResume) {
    // The waiter started after the routine it waits for, on the same component: stopping both must
    // not let the waiter run on (least of all inside the component's destruction).
    for (bool destroy : {false, true}) {
        Fixture f;
        Coroutine worker = f.runner->StartCoroutine(f.runner->Frames("worker", 10));
        f.runner->StartCoroutine(f.runner->AwaitHandle(worker));
        // From here on the runner may be gone, so the rest of the loop uses only the engine and
        // the log.
        if (destroy) Object::DestroyImmediate(f.runner->gameObject());
        else f.runner->gameObject()->SetActive(false);
        f.engine.RunFrames(2, kFrame);
        EXPECT_EQ((Log{"worker begin"}), f.log) << (destroy ? "destroyed" : "deactivated");
    }
}

// The refusal comes before the first step: "never begin" is not logged, the returned handle is
// empty, and activating the object later does not start the routine.
TEST(Routines, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    Fixture f;
    f.runner->gameObject()->SetActive(false);
    Debug::Capture cap;
    Coroutine h = f.runner->StartCoroutine(f.runner->Frames("never", 1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(cap.ContainsError("Coroutine couldn't be started because the game object 'Runner' is inactive!"));
    f.runner->gameObject()->SetActive(true);
    f.engine.RunFrames(2, kFrame);
    EXPECT_EQ(Log{}, f.log);
}

// Although started between frames, the wait does not end at once: it lasts until the end of frame
// 1, after LateUpdate.
TEST(Routines, EndOfFrameWaitsForTheEndOfTheCurrentFrame) {
    Fixture f;
    struct Marker : MonoBehaviour {
        Log* log = nullptr;
        void LateUpdate() override { log->push_back("late@" + std::to_string(Time::frameCount())); }
    };
    GameObject::Create("M")->AddComponent<Marker>()->log = &f.log;
    f.runner->StartCoroutine(f.runner->NoteAfter(WaitForEndOfFrame(), "eof"));  // between frames
    f.engine.Frame(kFrame);
    EXPECT_EQ((Log{"late@1", "eof@1"}), f.log);
}

// At double speed a frame adds 1/30 s, so a delay of 0.5 s ends in frame 15. A negative delay acts
// like zero and fires in the next frame. The cancelled call would have been due in frame 3, well
// inside the 20 frames played.
TEST(Invoke, RunsAfterScaledDelayAndIsCancelledOnlyByCancelOrDestruction) {
    Fixture f;
    Time::SetTimeScale(2);
    int calls = 0;
    f.runner->Invoke(
        "Go", [&] { f.log.push_back("go@" + std::to_string(Time::frameCount())); }, 0.5f);
    f.runner->Invoke(
        "Now", [&] { f.log.push_back("now@" + std::to_string(Time::frameCount())); }, -3);
    f.runner->Invoke(
        "Cancelled", [&] { ++calls; }, 0.1f);
    EXPECT_TRUE(f.runner->IsInvoking("Cancelled"));
    f.runner->CancelInvoke("Cancelled");
    EXPECT_FALSE(f.runner->IsInvoking("Cancelled"));
    EXPECT_TRUE(f.runner->IsInvoking());
    // Unlike coroutines, pending calls survive deactivation and still fire while the object is
    // inactive.
    f.runner->gameObject()->SetActive(false);  // does not cancel
    f.engine.RunFrames(20, kFrame);
    EXPECT_EQ((Log{"now@1", "go@15"}), f.log);
    EXPECT_EQ(0, calls);
    EXPECT_FALSE(f.runner->IsInvoking());

    f.runner->gameObject()->SetActive(true);
    f.runner->InvokeRepeating(
        "Tick", [&] { ++calls; }, 0, 0.1f);
    f.engine.RunFrames(6, kFrame);  // 0.2 s of scaled time
    // With no initial delay the calls fall at 0, 0.1 and 0.2 s after the start, which makes three.
    EXPECT_EQ(3, calls);
    Object::Destroy(f.runner);
    // Ten more frames add 0.33 s, time enough for further repeats if destruction had not ended
    // them.
    f.engine.RunFrames(10, kFrame);
    EXPECT_EQ(3, calls);
}
