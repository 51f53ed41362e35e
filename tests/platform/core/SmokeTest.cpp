/*
 * Takes one component, copied from a template, through its whole life and compares the order of
 * its callbacks and coroutine steps with a fixed list. Recorder writes to a log owned by the test,
 * which drives the frames by hand. Three frames cover the start, the coroutine's waits and the
 * destruction.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct Recorder : MonoBehaviour {
    std::vector<std::string>* log = nullptr;
    Ref<GameObject> other;
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override {
        log->push_back("Start");
        StartCoroutine(Run());
    }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
    Routine Run() {
        log->push_back("routine begin");
        co_await WaitForNextFrame();
        log->push_back("routine frame");
        co_await WaitForEndOfFrame();
        log->push_back("routine end of frame");
    }
};
}  // namespace

TEST(EngineSmoke, LifecycleAndInstantiate) {
    Engine engine;
    std::vector<std::string> log;
    GameObject* tmpl = GameObject::CreateTemplate("T");
    auto* r = tmpl->AddComponent<Recorder>();
    // Must be set before copying, because Awake and OnEnable already write through this pointer
    // inside Instantiate.
    r->log = &log;
    // A template's reference to itself must lead to the copy after Instantiate.
    r->other = tmpl;
    GameObject* copy = Object::Instantiate(tmpl);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Recorder>()->other.get(), copy);
    EXPECT_EQ((std::vector<std::string>{"Awake", "OnEnable"}), log);
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    Ref<GameObject> ref(copy);
    Object::Destroy(copy);
    EXPECT_TRUE(ref);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
    // Start runs the routine up to its first wait, ahead of the first Update. In the second frame
    // it resumes after Update and again after LateUpdate; the third still updates before the
    // destroy.
    std::vector<std::string> expected{"Awake", "OnEnable", "Start", "routine begin", "Update", "LateUpdate",
                                      "Update", "routine frame", "LateUpdate", "routine end of frame",
                                      "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    EXPECT_EQ(expected, log);
}
