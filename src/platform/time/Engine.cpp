/*
 * Runs the game loop and owns the state that the static services (Time, Input, PlayerPrefs and
 * others) reach through MakeCurrent. The constructor, Frame and the destructor make their engine
 * current first, so code they call finds the right state. Frame then takes a pending scene load,
 * fixed steps, updates, routines, destruction and drawing in a set order. Destroy requests gather
 * in destroys_ and are carried out by ProcessDestroys, after LateUpdate and before drawing.
 */
#include "platform/time/Engine.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/Assert.hpp"
#include "platform/services/PublisherKit.hpp"

namespace {
Engine* currentEngine = nullptr;
// Slack for rounding in summed times: a fixed step or a destroy that falls short by less than this
// still counts as due.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// previous_ is read before MakeCurrent replaces it, and the destructor makes it current again. An
// engine must therefore not outlive the one that was current when it was made.
Engine::Engine(EngineOptions options)
    : previous_(currentEngine), random_(options.seed), storageFaults_(std::move(options.storageFaults)) {
    // Comes before the scenes and systems are made, so static calls from their constructors
    // already reach this engine.
    MakeCurrent(this);
    templates_ = std::make_unique<Scene>("Templates", -1, false);
    activeScene_ = std::make_unique<Scene>("Untitled", -1, true);
    if (options.installSystems) InstallStandardSystems(*this);
}

Engine::~Engine() {
    // Scene objects go first (with their callbacks, which reach this engine's state), then the
    // systems they talked to.
    MakeCurrent(this);
    if (activeScene_) {
        ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*activeScene_); });
        // The result is dropped here; ActivateScene passes true instead and hands the survivors to
        // the next scene.
        activeScene_->Unload(false);
        activeScene_.reset();
    }
    templates_.reset();
    systems_.clear();
    // The store closes while this engine's storage faults still see its last steps.
    PlayerPrefs::UseStore(nullptr);
    MakeCurrent(previous_);
}

// Switches the static services together; null disconnects them. A service left out here would go
// on using the former engine's state.
void Engine::MakeCurrent(Engine* engine) {
    currentEngine = engine;
    Time::SetCurrent(engine ? &engine->time_ : nullptr);
    Input::SetCurrent(engine ? &engine->input_ : nullptr);
    Random::SetShared(engine ? &engine->random_ : nullptr);
    StorageFaults::SetCurrent(engine ? &engine->storageFaults_ : nullptr);
    PlayerPrefs::SetCurrent(engine ? &engine->prefs_ : nullptr);
    SaveSwitch::SetCurrent(engine ? &engine->saveSwitch_ : nullptr);
    PublisherKit::SetCurrent(engine ? &engine->publisherKit_ : nullptr);
}

Engine& Engine::Current() {
    VL_ASSERT(currentEngine, "no engine is running");
    return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

Scene& Engine::NewScene(const std::string& name, int buildIndex) {
    // Without a build function the scene skips BeginBuilding and FinishBuilding, and the first
    // focus message stays unsent until a scene with one is loaded.
    ActivateScene(std::make_unique<Scene>(name, buildIndex, true), nullptr);
    return *activeScene_;
}

void Engine::LoadSceneNow(int buildIndex) { LoadScene(buildIndex); }

void Engine::LoadScene(int buildIndex) {
    const auto& entries = sceneManager_.entries();
    VL_ASSERT(buildIndex >= 0 && buildIndex < static_cast<int>(entries.size()), "scene index checked on request");
    const auto& entry = entries[static_cast<std::size_t>(buildIndex)];
    ActivateScene(std::make_unique<Scene>(entry.name, buildIndex, true), entry.build);
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene, const std::function<void(Scene&)>& build) {
    std::vector<std::unique_ptr<GameObject>> survivors;
    if (activeScene_) {
        ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*activeScene_); });
        survivors = activeScene_->Unload(true);
    }
    // Nothing of the old scene may be destroyed "later" into the new one.
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                   [](const PendingDestroy& d) { return !d.object; }),
                    destroys_.end());
    // This deletes the old Scene, so its survivors were moved out beforehand and wait in the local
    // list.
    activeScene_ = std::move(scene);
    Scene& loaded = *activeScene_;
    if (build) {
        loaded.BeginBuilding();
        build(loaded);
    }
    // Adoption comes before OnSceneLoaded, so the systems meet a scene that holds both the built
    // and the surviving objects.
    for (auto& survivor : survivors) loaded.Adopt(std::move(survivor));
    ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(loaded); });
    if (build) loaded.FinishBuilding();
    if (!startFocusSent_ && build) {
        startFocusSent_ = true;
        SendApplicationFocus(true);  // the app starts focused: after Awake, before Start
    }
}

void Engine::Frame(float deltaTime) {
    Engine* outer = currentEngine;
    MakeCurrent(this);

    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = deltaTime;
    // A long hitch moves game time by the cap at most, before scaling, while unscaled time takes
    // it whole. With a cap of 0.1 and a scale of 0.5, a frame of 2 s gives a deltaTime of 0.05.
    const float capped = std::min(deltaTime, time_.maximumDeltaTime_);
    time_.deltaTime_ = capped * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    time_.unscaledTime_ += deltaTime;

    // 1. Scene load requested during the previous frame.
    input_.BeginFrame();
    if (auto index = sceneManager_.TakePendingLoad()) LoadScene(*index);

    // 2. Fixed steps with physics and trigger messages.
    RunFixedSteps();
    // 3. Pointer messages.
    ForEachSystem([](EngineSystem& s) { s.DeliverPointer(); });
    // 4. Update.
    activeScene_->RunUpdate();
    // 5. Routines waiting a frame or seconds; due invokes.
    routines_.Resume(RoutineScheduler::Phase::Frame);
    routines_.RunDueInvokes();
    PublisherKit::DeliverPending();
    // Goes by index and reads the size each time, so a service may add another while it runs; the
    // new one is called in this same pass.
    for (std::size_t i = 0; i < frameServices_.size(); ++i) frameServices_[i]();
    ForEachSystem([](EngineSystem& s) { s.AfterUpdate(); });
    // 6. LateUpdate.
    activeScene_->RunLateUpdate();
    // 7. Destruction, then drawing.
    ProcessDestroys();
    activeScene_->Compact();
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    // 8. End of the frame.
    routines_.Resume(RoutineScheduler::Phase::EndOfFrame);

    // If no engine was current before, this one stays current, so static calls between frames
    // still work.
    MakeCurrent(outer ? outer : this);
}

// Turns the frame's capped, scaled time into whole steps and carries the rest over. With a step of
// 0.02, a frame of 0.05 runs two steps and leaves 0.01; the next such frame has 0.06 and runs
// three.
void Engine::RunFixedSteps() {
    const float step = time_.fixedDeltaTime_;
    time_.fixedAccumulator_ += std::min(time_.unscaledDeltaTime_, time_.maximumDeltaTime_) * time_.timeScale_;
    fixedStepsLastFrame_ = 0;
    // A step of zero would never drain the accumulator, and the loop below would not end.
    if (step <= 0) return;
    // While fixed steps run, deltaTime_ holds the step length; the frame's own value is put back
    // after the loop for Update and LateUpdate.
    const float frameDelta = time_.deltaTime_;
    while (time_.fixedAccumulator_ + kTimeTolerance >= step) {
        time_.fixedAccumulator_ -= step;
        time_.fixedTime_ += step;
        time_.inFixedStep_ = true;
        time_.deltaTime_ = step;
        activeScene_->RunFixedUpdate();
        ForEachSystem([step](EngineSystem& s) { s.FixedStep(step); });
        routines_.NoteFixedStep();
        routines_.Resume(RoutineScheduler::Phase::FixedStep);
        time_.inFixedStep_ = false;
        ++fixedStepsLastFrame_;
    }
    time_.deltaTime_ = frameDelta;
}

void Engine::RunFrames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) Frame(deltaTime);
}

void Engine::RunSeconds(float seconds, float deltaTime) {
    // Rounds to the nearest whole frame, so the time run can differ from the time asked: 1 s at
    // 0.3 gives 3 frames, 0.9 s. deltaTime must be above zero.
    const int frames = static_cast<int>(seconds / deltaTime + 0.5f);
    RunFrames(frames, deltaTime);
}

// Only notes the request; the object lives on until ProcessDestroys finds it due. A negative delay
// counts as none.
void Engine::RequestDestroy(Object* object, float delay) {
    if (!object) return;
    destroys_.push_back({Ref<Object>(object), time_.timeExact() + std::max(0.0f, delay), time_.frame()});
}

// Tells game objects, components and plain assets apart by dynamic_cast. An object already marked
// for destruction is left alone, so a second call for it does nothing.
void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyRequested()) return;
        if (Scene* s = go->scene()) s->DestroyGameObjectNow(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        VL_ASSERT(!dynamic_cast<Transform*>(c), "a transform goes only with its object");
        if (c->lifecycle().destroyRequested) return;
        // A component outside any scene is removed by its game object directly.
        if (Scene* s = c->scene()) s->RemoveComponentNow(c);
        else c->gameObject()->RemoveComponentNow(c);
        return;
    }
    delete object;  // a free-standing asset made with new
}

// Repeats until nothing is due, for at most 64 passes; if destroy callbacks keep asking for more,
// the rest waits for the next frame instead of hanging this one.
void Engine::ProcessDestroys() {
    // A destroy requested by an OnDestroy is carried out in the same pass.
    for (int guard = 0; guard < 64; ++guard) {
        // Due objects are collected before any is destroyed, because their callbacks may add to
        // destroys_ while it would still be walked.
        std::vector<Ref<Object>> due;
        // keep marks where the next waiting entry goes; entries that are due or whose object is
        // already gone are dropped from the list.
        auto keep = destroys_.begin();
        for (auto it = destroys_.begin(); it != destroys_.end(); ++it) {
            if (!it->object) continue;
            if (time_.timeExact() + kTimeTolerance >= it->due) due.push_back(it->object);
            else *keep++ = *it;
        }
        destroys_.erase(keep, destroys_.end());
        if (due.empty()) return;
        // Destroying one object may take a later one with it, so each reference is tested again
        // just before use.
        for (auto& object : due)
            if (object) DestroyNow(object.get());
    }
}

// Components on active objects hear first, then the event's listeners; the focus and quit messages
// follow the same order.
void Engine::SendApplicationPause(bool paused) {
    activeScene_->ForEachLiveComponent([paused](Component* c) {
        if (c->gameObject()->activeInHierarchy()) c->OnApplicationPause(paused);
    });
    onApplicationPause.Invoke(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    activeScene_->ForEachLiveComponent([focused](Component* c) {
        if (c->gameObject()->activeInHierarchy()) c->OnApplicationFocus(focused);
    });
    onApplicationFocus.Invoke(focused);
}

void Engine::SendApplicationQuit() {
    activeScene_->ForEachLiveComponent([](Component* c) {
        if (c->gameObject()->activeInHierarchy()) c->OnApplicationQuit();
    });
    onApplicationQuit.Invoke();
}
