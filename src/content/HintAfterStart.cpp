/*
 * Each frame, in LateUpdate, shows the hint unless the start panel is active in the hierarchy;
 * without a UI controller or panel the hint shows.
 */
#include "content/HintAfterStart.hpp"

#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

void HintAfterStart::LateUpdate() {
    GameObject* shown = hint.get();
    if (!shown) return;
    const UIController* ui = UIController::Instance.get();
    const GameObject* start = ui ? ui->startPanel.get() : nullptr;
    const bool waiting = start && start->activeInHierarchy();
    // Equal values mean the hint is in the wrong state, so SetActive runs only on a change.
    if (shown->activeSelf() == waiting) shown->SetActive(!waiting);
}

void HintAfterStart::Inspect(Inspector& in) { in.Field("hint", hint); }
