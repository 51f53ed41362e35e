/*
 * Pins down the order in which the engine calls components, resumes routines and carries out
 * destruction and scene loads. Probes write each callback they get to a log, the tests step the
 * engine by chosen frame lengths, and whole logs are compared, so a missing, extra or misplaced
 * call fails. Object creation and activation call Awake and OnEnable on the spot, whereas Start,
 * the ticks, Destroy and LoadScene wait for a frame. Frame lengths matter: 0.02 s is one fixed
 * step, and the shorter frames used here are meant to have none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Log = std::vector<std::string>;

// Writes every callback it gets as "<id>.<callback>"; the test scripts its Start and Update.
struct Probe : MonoBehaviour {
    std::string id;
    // Must point to a log that outlives the component, as Note writes through it unchecked, even
    // from OnDestroy.
    Log* log = nullptr;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;

    Probe(std::string name, Log* into) : id(std::move(name)), log(into) {}

    void Note(const std::string& what) { log->push_back(id + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnMouseDown() override { Note("OnMouseDown"); }
    void OnMouseUp() override { Note("OnMouseUp"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // Passes through one wait of each kind. With frames of 0.02 s and a start in frame 1, it
    // resumes in frame 2 after Update and in frame 3 after the physics step. The 0.03 s wait then
    // has 0.02 s behind it in frame 4, which is too little, and 0.04 s in frame 5, so it ends
    // there, and the last note follows that frame's LateUpdate.
    Routine Steps() {
        Note("routine begin");
        co_await WaitForNextFrame();
        Note("routine after next frame");
        co_await WaitForFixedUpdate();
        Note("routine after fixed step");
        co_await WaitForSeconds(0.03f);
        Note("routine after seconds");
        co_await WaitForEndOfFrame();
        Note("routine after end of frame");
    }
};

// Physics stand-in: shows where the physics step falls inside a fixed step.
struct StepMarker : EngineSystem {
    Log* log = nullptr;
    void FixedStep(float) override { log->push_back("physics"); }
};

// Outside scene building and under active parents, Awake and OnEnable are already in the log when
// this returns; tests that don't want them clear the log afterwards.
Probe* MakeProbe(const std::string& id, Log& log, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(id, parent);
    return go->AddComponent<Probe>(id, &log);
}
}  // namespace

TEST(FrameOrder, CallbacksRoutinesAndDestructionFollowTheFrame) {
    Log log;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.NewScene("Test");
    engine.AddSystem<StepMarker>().log = &log;
    const float dt = 0.02f;                          // exactly one fixed step per frame
    GameObject* eye = GameObject::Create("Camera");  // at the origin, looking along +Z
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    // The camera looks along +Z and P is put at (0, 0, 5), so a press at this point hits P's
    // collider.
    const Vector2 screenCentre{engine.input().screenWidth / 2.0f, engine.input().screenHeight / 2.0f};

    Probe* p = MakeProbe("P", log);
    p->transform()->SetPosition({0, 0, 5});
    p->gameObject()->AddComponent<BoxCollider>();
    // The routine runs up to its first wait inside StartCoroutine, so "routine begin" comes
    // directly after Start and before the first fixed step.
    p->onStart = [](Probe& self) { self.StartCoroutine(self.Steps()); };
    Ref<Probe> q;
    // Frame numbers start at 1. Both destroy requests are made in Update, so the object asked to
    // go still gets the LateUpdate of that frame.
    p->onUpdate = [&](Probe&) {
        const int frame = Time::frameCount();
        if (frame == 2) q = MakeProbe("Q", log);
        if (frame == 3) Object::Destroy(q->gameObject());
        if (frame == 6) Object::Destroy(p->gameObject());
    };
    std::vector<Log> frames{{"P.Awake", "P.OnEnable"}};
    log.clear();
    // Turn i runs frame i + 1, as entry 0 stands for the set-up. The press at i = 3 therefore
    // shows in expected[4] and the release in expected[5].
    for (int i = 0; i < 7; ++i) {
        if (i == 3) engine.input().PressPointer(screenCentre);
        if (i == 4) engine.input().ReleasePointer({0, 0});  // away from the collider
        engine.Frame(dt);
        frames.push_back(log);
        log.clear();
    }
    // Q is made in P's Update of frame 2: it wakes at once and starts after the routines, but gets
    // no Update until frame 3. OnMouseUp reaches P although the pointer was let go elsewhere,
    // since P took the press. In frame 7 no probe is left and the physics step runs alone.
    const std::vector<Log> expected{
        {"P.Awake", "P.OnEnable"},
        {"P.Start", "P.routine begin", "P.FixedUpdate", "physics", "P.Update", "P.LateUpdate"},
        {"P.FixedUpdate", "physics", "P.Update", "Q.Awake", "Q.OnEnable", "P.routine after next frame", "Q.Start",
         "P.LateUpdate", "Q.LateUpdate"},
        {"P.FixedUpdate", "Q.FixedUpdate", "physics", "P.routine after fixed step", "P.Update", "Q.Update",
         "P.LateUpdate", "Q.LateUpdate", "Q.OnDisable", "Q.OnDestroy"},
        {"P.FixedUpdate", "physics", "P.OnMouseDown", "P.Update", "P.LateUpdate"},
        {"P.FixedUpdate", "physics", "P.OnMouseUp", "P.Update", "P.routine after seconds", "P.LateUpdate",
         "P.routine after end of frame"},
        {"P.FixedUpdate", "physics", "P.Update", "P.LateUpdate", "P.OnDisable", "P.OnDestroy"},
        {"physics"},
    };
    // Stops on a length mismatch, because the loop indexes both vectors by the same i.
    ASSERT_EQ(expected.size(), frames.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], frames[i]) << "frame " << i;
    EXPECT_FALSE(q);
}

TEST(FrameOrder, StartRunsOnceWhileEnabledBeforeTheFirstTick) {
    Log log;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.NewScene("Test");
    Probe* p = MakeProbe("P", log);
    p->SetEnabled(false);
    engine.RunFrames(2);
    // Two frames pass without a Start: a component that is disabled before its first frame keeps
    // it pending.
    EXPECT_EQ((Log{"P.Awake", "P.OnEnable", "P.OnDisable"}), log);

    log.clear();
    p->SetEnabled(true);
    engine.Frame(0.02f);
    // The pending Start is made up for in the next frame, ahead of even the fixed step.
    EXPECT_EQ((Log{"P.OnEnable", "P.Start", "P.FixedUpdate", "P.Update", "P.LateUpdate"}), log);

    log.clear();
    p->SetEnabled(false);
    p->SetEnabled(true);
    engine.Frame(0.02f);
    // Switching off and on again repeats OnEnable but not Start, which has been used up.
    EXPECT_EQ((Log{"P.OnDisable", "P.OnEnable", "P.FixedUpdate", "P.Update", "P.LateUpdate"}), log);
}

TEST(FrameOrder, ObjectMadeByARoutineHasStartedBeforeLateUpdate) {
    Log log;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.NewScene("Test");
    Probe* p = MakeProbe("P", log);
    struct Maker : MonoBehaviour {
        Log* log = nullptr;
        Routine Make() {
            // The first part runs inside StartCoroutine, so R is made when the routine resumes in
            // the first frame, after Update.
            co_await WaitForNextFrame();
            MakeProbe("R", *log);
        }
    };
    auto* maker = p->gameObject()->AddComponent<Maker>();
    maker->log = &log;
    maker->StartCoroutine(maker->Make());
    log.clear();
    engine.Frame(0.01f);  // no fixed step
    // R missed this frame's Update, yet its Start is not put off to the next frame: a second Start
    // pass follows the routines.
    EXPECT_EQ((Log{"P.Start", "P.Update", "R.Awake", "R.OnEnable", "R.Start", "P.LateUpdate", "R.LateUpdate"}), log);
}

TEST(Lifecycle, AwakeWaitsForActivationAndRunsForDisabledComponents) {
    Log log;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.NewScene("Test");
    // Built as a scene is, so the component can be disabled before its object wakes.
    Scene& scene = engine.activeScene();
    // Holds callbacks back until FinishBuilding. Without it MakeProbe would log Awake and OnEnable
    // before SetEnabled(false) or SetActive(false) could take effect.
    scene.BeginBuilding();
    Probe* disabled = MakeProbe("Disabled", log);
    disabled->SetEnabled(false);
    Probe* sleeper = MakeProbe("Sleeper", log);
    sleeper->gameObject()->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    Probe* child = MakeProbe("Child", log, parent->transform());
    scene.FinishBuilding();
    // Being disabled stops OnEnable but not Awake; being inactive, by itself or through a parent,
    // stops both.
    EXPECT_EQ((Log{"Disabled.Awake"}), log);

    log.clear();
    engine.Frame(0.02f);
    // A whole frame adds nothing: a disabled component gets neither Start nor ticks, and inactive
    // objects are passed over.
    EXPECT_EQ(Log{}, log);

    sleeper->gameObject()->SetActive(true);
    EXPECT_EQ((Log{"Sleeper.Awake", "Sleeper.OnEnable"}), log);
    log.clear();
    child->gameObject()->SetActive(false);
    parent->SetActive(true);  // the child is still switched off itself
    EXPECT_EQ(Log{}, log);
    // Now the child and its parent are both switched on, which is what Awake waits for.
    child->gameObject()->SetActive(true);
    EXPECT_EQ((Log{"Child.Awake", "Child.OnEnable"}), log);
}

TEST(Lifecycle, OnDestroyOnlyForObjectsThatWereActive) {
    Log log;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.NewScene("Test");
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    // Made under an inactive parent, so it never wakes and has nothing to undo at destruction.
    Probe* never = MakeProbe("Never", log, parent->transform());
    Probe* once = MakeProbe("Once", log);
    once->gameObject()->SetActive(false);
    EXPECT_EQ((Log{"Once.Awake", "Once.OnEnable", "Once.OnDisable"}), log);

    log.clear();
    Object::Destroy(parent);
    Object::Destroy(once->gameObject());
    engine.Frame(0.02f);
    // Having been awake once is enough for OnDestroy, even when the object is inactive at the end.
    // OnDisable does not come again, because the deactivation already called it.
    EXPECT_EQ((Log{"Once.OnDestroy"}), log);
    (void)never;
}

TEST(Lifecycle, DeactivationAndReactivationPassThroughTheHierarchy) {
    Log log;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.NewScene("Test");
    Probe* root = MakeProbe("Root", log);
    Probe* child = MakeProbe("Child", log, root->transform());
    engine.Frame(0.02f);
    log.clear();
    root->gameObject()->SetActive(false);
    // The child's own switch stays on while its parent holds it inactive, which is why switching
    // on the root alone brings it back.
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    root->gameObject()->SetActive(true);
    engine.Frame(0.02f);
    // Neither Awake nor Start comes back on reactivation. Within each callback the parent goes
    // before the child.
    EXPECT_EQ((Log{"Root.OnDisable", "Child.OnDisable", "Root.OnEnable", "Child.OnEnable", "Root.FixedUpdate",
                   "Child.FixedUpdate", "Root.Update", "Child.Update", "Root.LateUpdate", "Child.LateUpdate"}),
              log);
}

TEST(SceneLoad, OldSceneGoesThenTheNewOneWakesBeforeAnyStart) {
    Log log;
    Engine engine;
    Ref<Probe> survivor;
    // A scene's position in this list is its build index. Each function fills its scene when it is
    // loaded, so nothing is made or logged yet.
    engine.sceneManager().SetBuildList({
        {"First",
         [&](Scene&) {
             MakeProbe("A", log);
             MakeProbe("B", log);
             Probe* s = MakeProbe("S", log);
             // Set while the scene is being built, well before the second load looks for what to
             // keep.
             s->gameObject()->dontDestroyOnLoad = true;
             survivor = s;
         }},
        {"Second",
         [&](Scene&) {
             MakeProbe("C", log);
             Probe* d = MakeProbe("D", log);
             MakeProbe("DChild", log, d->transform());
         }},
    });
    // Just a request: the load takes place at the beginning of the next frame, so the new objects
    // start and tick within that same frame.
    SceneManager::LoadScene(0);
    engine.Frame(0.005f);  // frames without fixed steps
    // The whole scene wakes before the first Start. Focus(true) falls between the two on this
    // first load and is absent from the second.
    EXPECT_EQ((Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "S.Awake", "S.OnEnable", "A.Focus(true)",
                   "B.Focus(true)", "S.Focus(true)", "A.Start", "B.Start", "S.Start", "A.Update", "B.Update",
                   "S.Update", "A.LateUpdate", "B.LateUpdate", "S.LateUpdate"}),
              log);

    log.clear();
    // S has no OnDisable, Awake or Start entries below: the move to the new scene leaves it
    // running, and only its place in the order changes, to the end.
    SceneManager::LoadScene(1);
    engine.Frame(0.005f);
    // The survivor joins the new scene after the objects built for it.
    EXPECT_EQ((Log{"A.OnDisable",  "B.OnDisable",       "A.OnDestroy",  "B.OnDestroy",     "C.Awake",  "C.OnEnable",
                   "D.Awake",      "D.OnEnable",        "DChild.Awake", "DChild.OnEnable", "C.Start",  "D.Start",
                   "DChild.Start", "C.Update",          "D.Update",     "DChild.Update",   "S.Update", "C.LateUpdate",
                   "D.LateUpdate", "DChild.LateUpdate", "S.LateUpdate"}),
              log);
    ASSERT_TRUE(survivor);
    EXPECT_EQ(survivor->gameObject()->scene(), &SceneManager::GetActiveScene());
    EXPECT_EQ("Second", SceneManager::GetActiveScene().name());
    EXPECT_EQ(1, SceneManager::GetActiveScene().buildIndex());
    EXPECT_EQ(survivor.get(), SceneManager::GetActiveScene().FindObjectsOfType<Probe>().back());
}

TEST(SceneLoad, ASurvivorMadeJustBeforeTheLoadStillStarts) {
    Log log;
    Engine engine;
    engine.sceneManager().SetBuildList({{"First", [](Scene&) {}}, {"Second", [](Scene&) {}}});
    // Loads at once, without a frame, so S can be made in the first scene and still be unstarted
    // when the next load is requested.
    engine.LoadSceneNow(0);
    Probe* s = MakeProbe("S", log);
    s->gameObject()->dontDestroyOnLoad = true;
    SceneManager::LoadScene(1);
    engine.Frame(0.01f);
    // The pending Start has to travel with S to the new scene. It is called once, and S then ticks
    // like the others.
    EXPECT_EQ((Log{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "S.LateUpdate"}), log);
}

TEST(SceneLoad, BadIndexLogsAndKeepsTheScene) {
    Engine engine;
    engine.sceneManager().SetBuildList({{"Only", [](Scene&) {}}});
    engine.LoadSceneNow(0);
    // Opened before the request so that the error is caught whether LoadScene or the frame reports
    // it.
    Debug::Capture cap;
    SceneManager::LoadScene(3);
    engine.Frame(0.01f);
    // With one scene in the build the sole valid index is 0. The request for 3 is dropped and the
    // current scene stays loaded.
    EXPECT_TRUE(cap.ContainsError("Scene with build index 3 couldn't be loaded: the build has 1 scenes"));
    EXPECT_EQ("Only", SceneManager::GetActiveScene().name());
    EXPECT_EQ(1, SceneManager::sceneCountInBuildSettings());
}

TEST(AppLifecycle, MessagesReachActiveObjectsAndListeners) {
    Log log;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.NewScene("Test");
    MakeProbe("On", log);
    Probe* off = MakeProbe("Off", log);
    off->gameObject()->SetActive(false);
    std::vector<bool> pauses;
    auto token = engine.onApplicationPause.Subscribe([&](bool p) { pauses.push_back(p); });
    int quits = 0;
    // The returned token is not kept, so this listener stays subscribed to the end, unlike the
    // pause listener.
    engine.onApplicationQuit.Subscribe([&] { ++quits; });
    // Drops the entries from waking both probes and switching one off, leaving the application
    // messages alone.
    log.clear();

    engine.SendApplicationFocus(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(true);
    engine.SendApplicationPause(false);
    // The third pause comes after this, so pauses ends with two entries while the probe On logs
    // all three. Probes get the messages without subscribing.
    engine.onApplicationPause.Unsubscribe(token);
    engine.SendApplicationPause(true);
    engine.SendApplicationQuit();
    EXPECT_EQ((Log{"On.Focus(false)", "On.Pause(true)", "On.Focus(true)", "On.Pause(false)", "On.Pause(true)",
                   "On.Quit"}),
              log);
    EXPECT_EQ((std::vector<bool>{true, false}), pauses);
    EXPECT_EQ(1, quits);
}
