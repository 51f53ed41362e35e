/*
 * Waits for the progress to settle, then decides once whether the player is stuck: no battery in
 * the scene and less money than one costs. If so, the grid controller is asked to add a level-1
 * part.
 */
#include "content/flow/FreeBatteryGrant.hpp"

#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "progress/GameController.hpp"

bool FreeBatteryGrant::AnyBattery() {
    // The Soldier type here must match the one granted in Update. Parts already due for
    // destruction do not count.
    for (const Kiv_Part* part : SceneManager::GetActiveScene().FindObjectsOfType<Kiv_Part>(true))
        if (part->type == Kiv_PartType::Soldier && !part->gameObject()->destroyRequested()) return true;
    return false;
}

void FreeBatteryGrant::Update() {
    if (checked || !settled.Tick()) return;
    // Set before the conditions, so whatever they say there is no second look.
    checked = true;
    // Without a button to ask, 100 serves as the price.
    const int price = batteryButton ? batteryButton->cost : 100;
    const int money = GameController::Instance ? GameController::Instance->currentMoney : 0;
    if (AnyBattery() || money >= price || !Kiv_GridController::Instance) return;
    // The grid can refuse the part; granted then stays false and no further try is made.
    if (Kiv_GridController::Instance->AddPart(Kiv_PartType::Soldier, 1, false)) {
        granted = true;
        Debug::Log("A free battery to go on with");
    }
}

void FreeBatteryGrant::Inspect(Inspector& in) {
    in.Field("batteryButton", batteryButton);
    in.Field("granted", granted);
}
