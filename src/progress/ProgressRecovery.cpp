#include "progress/ProgressRecovery.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_SaveFile.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/SavePoint.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// The save the circuit's restore will use: the file, else its backup. Nothing is moved here;
// the restore keeps an unreadable file aside itself.
std::optional<Kiv_SceneData> SaveOnDisk(std::string& where) {
    for (const std::string& path : {Kiv_CircuitManager::SavePath(), Kiv_CircuitManager::BackupPath()}) {
        if (!Files::Exists(path)) continue;
        std::string why;
        if (std::optional<Kiv_SceneData> data = Kiv_SaveFile::ReadFile(path, why)) {
            where = path;
            return data;
        }
    }
    return std::nullopt;
}
}  // namespace

void ProgressRecovery::Run() {
    SavePoint& point = SavePoint::Current();
    const bool stored = PlayerPrefs::HasKey(StoredKeys::kCurrentLevel);
    const int storedGeneration = PlayerPrefs::GetInt(StoredKeys::kSaveGeneration, 0);
    std::string where;
    const std::optional<Kiv_SceneData> save = SaveOnDisk(where);
    point.generation = std::max(storedGeneration, save ? save->generation : 0);
    // A save from before the progress was kept in it cannot say anything about the progress.
    if (!save || !save->progress) return;
    if (stored && storedGeneration == save->generation) return;

    const SavedProgress& progress = *save->progress;
    std::vector<std::pair<std::string, int>> values = {{StoredKeys::kCurrentLevel, progress.currentLevel},
                                                       {StoredKeys::kProgressedLevels, progress.progressedLevels},
                                                       {StoredKeys::kCurrentMoney, save->income},
                                                       {StoredKeys::kSecondCurrency, progress.secondCurrency},
                                                       {StoredKeys::kHighScore, progress.highScore},
                                                       {StoredKeys::kLastScene, progress.lastScene},
                                                       {StoredKeys::kSaveGeneration, save->generation}};
    // A finished tutorial stays finished: the store may have heard of it before the save did.
    if (progress.tutorialDone) values.emplace_back(StoredKeys::kTutorialDone, 1);
    PlayerPrefs::SetInts(values);
    // The numbering goes on from the save's: the store's number may be from a save point whose
    // file never landed, or from another run's count.
    point.generation = save->generation;
    point.progressFromSave = true;
    Debug::LogError(std::string("Progress: ") +
                    (stored ? "the store's progress is from save point " + std::to_string(storedGeneration) +
                                  " and the save's from " + std::to_string(save->generation)
                            : std::string("the store holds no progress")) +
                    "; the progress of " + where + " is taken (level " + std::to_string(progress.currentLevel) + ")");
}
