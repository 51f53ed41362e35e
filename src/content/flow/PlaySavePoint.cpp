#include "content/flow/PlaySavePoint.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// What the save would keep, as numbers to compare. The circuit manager's id stands for the scene:
// a scene entered anew (a restart among them) is saved once, so the stored moment follows the
// one on the screen rather than a try the restart took back.
std::vector<long long> MomentOf(const Kiv_CircuitManager& circuit, const GameController& progress) {
    std::vector<std::array<long long, 3>> parts;
    for (Kiv_Part* part : circuit.scene()->FindObjectsOfType<Kiv_Part>(true)) {
        const Kiv_Slot* socket = part->attachedCircuitSlot.get();
        parts.push_back({static_cast<long long>(part->type), part->partLevel, socket ? socket->GetInstanceID() : 0});
    }
    std::sort(parts.begin(), parts.end());
    std::vector<long long> moment{circuit.GetInstanceID(), progress.currentMoney, progress.secondCurrency,
                                  circuit.zonesUnlocked};
    for (const auto& part : parts) moment.insert(moment.end(), part.begin(), part.end());
    return moment;
}
}  // namespace

bool PlaySavePoint::TakeIfChanged() {
    Kiv_CircuitManager* circuit = Kiv_CircuitManager::Instance.get();
    const GameController* progress = GameController::Instance.get();
    if (!circuit || !progress || !circuit->scene()) return false;
    if (Kiv_TutorialController::Instance && !PlayerPrefs::HasKey(StoredKeys::kTutorialDone)) return false;
    std::vector<long long> moment = MomentOf(*circuit, *progress);
    if (moment == lastSaved_) return false;
    circuit->SaveGame();
    lastSaved_ = std::move(moment);
    return true;
}

std::function<bool()> PlaySavePoint::Hook() {
    auto saver = std::make_shared<PlaySavePoint>();
    return [saver] { return saver->TakeIfChanged(); };
}
