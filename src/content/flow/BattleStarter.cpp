/*
 * Start hooks a listener to the start screen's dismissal, which starts the battle if a lane
 * already holds a part able to fire. The lanes are searched at that moment and not in Start, so
 * parts docked in between count too.
 */
#include "content/flow/BattleStarter.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_StripController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/UIController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"

// A part counts only in an unlocked socket marked as slotted, and only if CanFire accepts it; the
// first match ends the search.
bool BattleStarter::SoldierInALane() {
    for (const Zun_StripController* strip : SceneManager::GetActiveScene().FindObjectsOfType<Zun_StripController>())
        for (const Ref<Kiv_Slot>& socket : strip->slots)
            if (socket && socket->isUnlocked && socket->slotted &&
                Zun_StripController::CanFire(socket->slottedPart.get()))
                return true;
    return false;
}

void BattleStarter::Start() {
    if (!UIController::Instance) return;
    // Added after the controller's creation, as the start screen's event only keeps such listeners.
    UIController::Instance->onStartScreenDisabled.AddListener([] {
        if (Zun_BattleController::Instance && SoldierInALane()) Zun_BattleController::Instance->StartBattle();
    });
}
