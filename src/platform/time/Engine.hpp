#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/CallbackList.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Random.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/StorageFaults.hpp"
#include "platform/time/EngineSystem.hpp"
#include "platform/time/RoutineScheduler.hpp"
#include "platform/time/Time.hpp"

class Scene;
class Object;

struct EngineOptions {
    std::uint32_t seed = 1;            // of the generator the game's Random calls draw from
    bool installSystems = true;        // physics, overlay, animation, navigation, audio, drawing
    StorageFaults storageFaults = {};  // none in the game; tests stop or fail storage steps with it
};

// All engine state: the clock, the scenes, the routines, input, the systems, and what the game's
// static calls reach (Random, PlayerPrefs, SaveSwitch, PublisherKit, the shared assets). One
// engine is current at a time (the one constructed last, and each one during its frames); tests
// construct their own, so each starts from fresh state.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of `deltaTime` real seconds, in the fixed order of the frame.
    void Frame(float deltaTime);
    void RunFrames(int count, float deltaTime = 1.0f / 60.0f);
    void RunSeconds(float seconds, float deltaTime = 1.0f / 60.0f);

    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Input& input() { return input_; }
    SceneManager& sceneManager() { return sceneManager_; }
    Random& random() { return random_; }
    StorageFaults& storageFaults() { return storageFaults_; }
    // Objects that live outside every scene for the engine's whole run (the game's shared data).
    std::vector<std::unique_ptr<Object>>& runAssets() { return runAssets_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& templates() { return *templates_; }

    // Replaces the active scene at once (tests and tools); the old one is unloaded with its
    // callbacks. Objects created in it get their callbacks at once, as at run time.
    Scene& NewScene(const std::string& name = "Test", int buildIndex = -1);
    // Loads a build-list scene right now instead of at the next frame.
    void LoadSceneNow(int buildIndex);

    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
        return nullptr;
    }

    // Called once per frame in the routine phase (the publisher kit's deliveries and the like).
    void AddFrameService(std::function<void()> service) { frameServices_.push_back(std::move(service)); }

    // The app's lifecycle: every component of an active object gets the message.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    CallbackList<bool> onApplicationPause;
    CallbackList<bool> onApplicationFocus;
    CallbackList<> onApplicationQuit;

    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

private:
    // Points the static calls (Time, Random, PlayerPrefs, ...) at this engine's state; null at none.
    static void MakeCurrent(Engine* engine);
    void LoadScene(int buildIndex);
    void ActivateScene(std::unique_ptr<Scene> scene, const std::function<void(Scene&)>& build);
    void RunFixedSteps();
    void ProcessDestroys();
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
    }

    struct PendingDestroy {
        Ref<Object> object;
        double due = 0;
        long long frame = 0;
    };

    Engine* previous_ = nullptr;
    Time time_;
    RoutineScheduler routines_{time_};
    Input input_;
    SceneManager sceneManager_;
    Random random_;
    // Declared before the scenes, so they outlive every object that uses them.
    StorageFaults storageFaults_;
    PlayerPrefs prefs_;
    SaveSwitch saveSwitch_;
    PublisherKit publisherKit_;
    std::vector<std::unique_ptr<Object>> runAssets_;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<Scene> activeScene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::function<void()>> frameServices_;
    std::vector<PendingDestroy> destroys_;
    bool startFocusSent_ = false;
    int fixedStepsLastFrame_ = 0;
};

// Adds the engine's standard systems; defined beside the systems so the core needs none of them.
void InstallStandardSystems(Engine& engine);
