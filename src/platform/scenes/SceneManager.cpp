/*
 * Records scene load requests on the current engine's scene manager instead of carrying them out.
 * A valid index waits in pending_ until TakePendingLoad hands it over and clears it.
 */
#include "platform/scenes/SceneManager.hpp"

#include "platform/core/Scene.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

void SceneManager::LoadScene(int buildIndex) { Engine::Current().sceneManager().RequestLoad(buildIndex); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().sceneManager().entries().size());
}

void SceneManager::RequestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build has " +
                        std::to_string(entries_.size()) + " scenes");
        return;
    }
    // A later request replaces one still waiting, while a rejected index leaves it untouched.
    pending_ = buildIndex;
}

// Returns nothing when no request waits.
std::optional<int> SceneManager::TakePendingLoad() {
    auto index = pending_;
    pending_.reset();
    return index;
}
