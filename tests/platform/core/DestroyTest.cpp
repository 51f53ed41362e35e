/*
 * Checks when destroyed objects and components really go, and which callbacks run on the way.
 * Tests put scripted components in an engine scene, request or force destruction, step frames,
 * then compare a shared log and look at Refs, which read false once their target is gone.
 * Object::Destroy is a request carried out late in a frame, after LateUpdate, while
 * DestroyImmediate takes effect inside the call. A raw pointer is good just as long as its object
 * lives, so whatever is examined after destruction is held as a Ref.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
using Log = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

// Start and Update are not logged, so an expected Log holds LateUpdate, OnDisable and OnDestroy
// entries alone. The hooks may be left empty, but log must be set, since LateUpdate writes to it
// unchecked.
struct Tracker : MonoBehaviour {
    std::string id;
    Log* log = nullptr;
    std::function<void(Tracker&)> onStart, onUpdate, onLateUpdate, onDestroy;
    Tracker(std::string name, Log* into) : id(std::move(name)), log(into) {}
    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        log->push_back(id + ".LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { log->push_back(id + ".OnDisable"); }
    void OnDestroy() override {
        log->push_back(id + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

struct Fixture {
    // Declared before engine so that it is destroyed after it: Trackers still alive at teardown
    // may write here.
    Log log;
    Engine engine;
    Fixture() { engine.NewScene("Test"); }
    Tracker* Make(const std::string& id, Transform* parent = nullptr) {
        return GameObject::Create(id, parent)->AddComponent<Tracker>(id, &log);
    }
};
}  // namespace

TEST(Destroy, TheObjectStaysUsableForTheFrameThenEveryRefReadsAbsent) {
    Fixture f;
    Tracker* a = f.Make("A");
    Tracker* child = f.Make("Child", a->transform());
    Tracker* watcher = f.Make("Watcher");
    Ref<GameObject> object = a->gameObject();
    Ref<Transform> transform = a->transform();
    Ref<Tracker> component = a;
    Ref<GameObject> childObject = child->gameObject();
    Ref<Tracker> childComponent = child;
    bool seenInLateUpdate = false;
    a->onUpdate = [](Tracker& self) { Object::Destroy(self.gameObject()); };
    // Runs after A's request but before it is carried out, so A, its child and the Watcher are all
    // still found, hence 3 Trackers.
    watcher->onLateUpdate = [&](Tracker&) {
        seenInLateUpdate = object && object->GetComponent<Tracker>() == component.get() &&
                           GameObject::Find("A/Child") == childObject.get() &&
                           SceneManager::GetActiveScene().FindObjectsOfType<Tracker>().size() == 3;
    };
    f.engine.Frame(kFrame);
    EXPECT_TRUE(seenInLateUpdate);
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childObject);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(nullptr, GameObject::Find("A"));
    EXPECT_EQ(1u, SceneManager::GetActiveScene().FindObjectsOfType<Tracker>().size());
    // The whole hierarchy is disabled before the first OnDestroy, parent ahead of child. The
    // Watcher lives on, so it has no closing entries.
    EXPECT_EQ((Log{"A.LateUpdate", "Child.LateUpdate", "Watcher.LateUpdate", "A.OnDisable", "Child.OnDisable",
                   "A.OnDestroy", "Child.OnDestroy"}),
              f.log);
}

TEST(Destroy, ADelayIsScaledTimeFromTheRequest) {
    Fixture f;
    // At scale 2 a frame of 1/60 s advances scaled time by 1/30 s, so 0.5 s take 15 frames: after
    // 14 about 0.467 s have passed and the object is alive, and the 15th removes it.
    Time::SetTimeScale(2);
    Ref<GameObject> doomed = f.Make("A")->gameObject();
    Object::Destroy(doomed.get(), 0.5f);
    f.engine.RunFrames(14, kFrame);
    EXPECT_TRUE(doomed);
    f.engine.Frame(kFrame);
    EXPECT_FALSE(doomed);
}

TEST(Destroy, RemovingAComponentIsDeferredAndLeavesTheObject) {
    Fixture f;
    Tracker* a = f.Make("A");
    Ref<Tracker> component = a;
    Object::Destroy(a);
    // The request alone detaches nothing. After the frame the pointer a dangles, which is why the
    // later checks go through the Ref and a fresh Find.
    EXPECT_EQ(a, a->gameObject()->GetComponent<Tracker>());
    f.engine.Frame(kFrame);
    EXPECT_FALSE(component);
    ASSERT_NE(nullptr, GameObject::Find("A"));
    EXPECT_EQ(nullptr, GameObject::Find("A")->GetComponent<Tracker>());
    EXPECT_EQ((Log{"A.LateUpdate", "A.OnDisable", "A.OnDestroy"}), f.log);
}

TEST(Destroy, ADestroyRequestedInOnDestroyIsCarriedOutTheSameFrame) {
    Fixture f;
    Tracker* a = f.Make("A");
    Ref<GameObject> b = f.Make("B")->gameObject();
    // Requests made while destruction is under way are still served in this frame, so B's
    // OnDisable follows A's OnDestroy.
    a->onDestroy = [&](Tracker& self) {
        Object::Destroy(b.get());
        Object::Destroy(self.gameObject());  // already going: no second OnDestroy
    };
    Object::Destroy(a->gameObject());
    f.engine.Frame(kFrame);
    EXPECT_FALSE(b);
    EXPECT_EQ((Log{"A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}), f.log);
}

TEST(Destroy, ImmediateDestructionDuringPassesIsSafe) {
    // Each case frees other objects at once from inside a pass over the scene.
    Fixture f;
    Ref<Tracker> later = f.Make("Later");
    Ref<Tracker> starter;
    Tracker* killer = f.Make("Killer");
    killer->onStart = [&](Tracker&) {
        // The next object in the pending Start list goes before its Start.
        Object::DestroyImmediate(later->gameObject());
        // Fresh is added during the Start pass and removes itself in its own Start, so the pass
        // meets both growth and loss.
        starter = f.Make("Fresh");
        starter->onStart = [&](Tracker& self) { Object::DestroyImmediate(self.gameObject()); };
    };
    // Created after the killer, so it is still waiting for its Start when the killer starts.
    Tracker* victim = f.Make("Victim");
    Ref<Tracker> victimRef = victim;
    killer->onUpdate = [&](Tracker& self) {
        if (victimRef) Object::DestroyImmediate(victimRef->gameObject());
        // Kept as the last statement: the assignment destroys the lambda that is running, so its
        // captures can't be used after it.
        self.onUpdate = nullptr;
    };
    f.engine.RunFrames(2, kFrame);
    EXPECT_FALSE(later);
    EXPECT_FALSE(starter);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(1u, SceneManager::GetActiveScene().FindObjectsOfType<Tracker>().size());
}

TEST(Destroy, ImmediateDestructionOfTheNextStarterIsSafe) {
    Fixture f;
    Tracker* first = f.Make("First");
    Ref<Tracker> second = f.Make("Second");
    first->onStart = [&](Tracker&) { Object::DestroyImmediate(second->gameObject()); };
    f.engine.Frame(kFrame);
    EXPECT_FALSE(second);
    // DestroyImmediate runs Second's closing callbacks inside First's Start, which puts them
    // before First's LateUpdate.
    EXPECT_EQ((Log{"Second.OnDisable", "Second.OnDestroy", "First.LateUpdate"}), f.log);
}

TEST(Destroy, DestroyingAnObjectMakesItsRoutinesAndInvokesGo) {
    Fixture f;
    Tracker* a = f.Make("A");
    int calls = 0;
    struct Looper : MonoBehaviour {
        int* calls = nullptr;
        Routine Loop() {
            // The loop has no exit, so the routine has to be ended from outside.
            for (;;) {
                ++*calls;
                co_await WaitForNextFrame();
            }
        }
    };
    auto* looper = a->gameObject()->AddComponent<Looper>();
    looper->calls = &calls;
    looper->StartCoroutine(looper->Loop());
    // Due after 0.5 s, while the object goes in frame 2, at about 0.033 s. The 60 frames below
    // last a full second, so an Invoke that outlived its object would add 100 to calls.
    looper->Invoke([&] { calls += 100; }, 0.5f);
    f.engine.Frame(kFrame);
    Object::Destroy(a->gameObject());
    f.engine.RunFrames(60, kFrame);
    EXPECT_EQ(3, calls);  // the start, frame 1 and frame 2, in which the destroy is carried out
    EXPECT_EQ(0u, f.engine.routines().RunningCount());
}

TEST(Destroy, ImmediateDestructionFromCallbacksOverAHierarchyIsSafe) {
    // Awake (on activation), OnDisable (on deactivation) and OnDestroy (on a scene load) each free
    // an object that the same pass has still to reach.
    struct Killer : MonoBehaviour {
        Ref<GameObject> victim;
        bool onAwake = false, onDisable = false, onDestroy = false;
        void Kill() {
            if (victim) Object::DestroyImmediate(victim.get());
        }
        void Awake() override {
            if (onAwake) Kill();
        }
        void OnDisable() override {
            if (onDisable) Kill();
        }
        void OnDestroy() override {
            if (onDestroy) Kill();
        }
    };
    Engine engine;
    engine.sceneManager().SetBuildList({{"A", [](Scene&) {}}, {"B", [](Scene&) {}}});
    engine.LoadSceneNow(0);
    for (int which = 0; which < 3; ++which) {
        GameObject* root = GameObject::Create("Root");
        // Under an inactive root the Killer's Awake is held back until SetActive(true), which
        // leaves time to set its victim and flags first.
        root->SetActive(false);
        auto* killer = GameObject::Create("Killer", root->transform())->AddComponent<Killer>();
        GameObject* victim = GameObject::Create("Victim", root->transform());
        // Gives the victim a component the pass would have to call. Its flags stay false, so it
        // kills nothing itself.
        victim->AddComponent<Killer>();
        killer->victim = victim;
        Ref<GameObject> victimRef = victim;
        killer->onAwake = which == 0;
        killer->onDisable = which == 1;
        killer->onDestroy = which == 2;
        root->SetActive(true);
        if (which == 1) root->SetActive(false);
        if (which == 2) engine.LoadSceneNow(1);
        EXPECT_FALSE(victimRef) << which;
        // The third case needs no clean-up: the scene load has taken the root with it, and the
        // pointer must not be used again.
        if (which < 2) Object::DestroyImmediate(root);
    }
}
