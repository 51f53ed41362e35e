#include "board/Kiv_TutorialController.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

void Kiv_TutorialController::Awake() { Instance = this; }

void Kiv_TutorialController::Start() {
    const Ref<Kiv_TutorialController> self = this;
    for (auto& event : tutBlockStarted)
        event.AddListener([self](int i) {
            if (self) self->OnBlockStarted(i);
        });
    for (auto& event : tutBlockEnded)
        event.AddListener([self](int i) {
            if (self) self->OnBlockEnded(i);
        });

    GameController* gc = GameController::Instance.get();
    if (PlayerPrefs::HasKey(StoredKeys::kTutorialDone)) {
        Debug::Log("Tutorial Skipped");
        if (!gc) {
            SceneManager::LoadScene(kLevelSceneAfterTutorial);
            return;
        }
        // A finished tutorial is a won level: a progress that never moved past it (stored by an
        // older game, or cut short) goes on to the first level rather than labelling it level 1.
        if (gc->currentLevel < kLevelSceneAfterTutorial) {
            gc->currentLevel = kLevelSceneAfterTutorial;
            gc->progressedLevels = std::max(gc->progressedLevels, kLevelSceneAfterTutorial);
        }
        gc->ResetCurrency();
        SceneManager::LoadScene(gc->currentLevel);
        return;
    }
    OnBlockStarted(0);
    if (gc && gc->currentMoney > 0) gc->ResetCurrency();
}

void Kiv_TutorialController::OnBlockStarted(int) {
    if (tutIndex < 0 || tutIndex >= BlockCount()) return;
    if (GameObject* block = Block(tutIndex)) block->SetActive(true);
}

void Kiv_TutorialController::OnBlockEnded(int) {
    if (tutIndex < 0 || tutIndex >= BlockCount()) return;
    if (GameObject* block = Block(tutIndex)) block->SetActive(false);
    tutIndex += 1;
    if (tutIndex >= BlockCount()) PlayerPrefs::SetInt(StoredKeys::kTutorialDone, 1);
}

GameObject* Kiv_TutorialController::Block(int index) const {
    // A scene with fewer blocks than events skips the missing ones instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(tutBlocks.size())) return nullptr;
    return tutBlocks[index].get();
}

void Kiv_TutorialController::Inspect(Inspector& in) {
    in.Field("tutBlocks", tutBlocks);
    in.Field("tutIndex", tutIndex);
}
