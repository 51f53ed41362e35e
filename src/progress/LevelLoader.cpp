#include "progress/LevelLoader.hpp"

#include <string>

#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

void LevelLoader::LoadLevel() {
    const int stored = PlayerPrefs::GetInt(StoredKeys::kLastScene);
    // The boot scene itself, or a scene the build no longer has, would strand the player.
    if (stored < 1 || stored >= SceneManager::sceneCountInBuildSettings()) {
        const int fallback = GameController::FirstLevelScene();
        Debug::LogError("Stored LastScene " + std::to_string(stored) + " is not a level scene; loading " +
                        std::to_string(fallback));
        SceneManager::LoadScene(fallback);
        return;
    }
    SceneManager::LoadScene(stored);
}
