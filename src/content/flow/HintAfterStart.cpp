/*
 * Works out one flag a frame from the start panel and giveWayTo and applies it to both hint and
 * marker, so they return by themselves once neither is in the way.
 */
#include "content/flow/HintAfterStart.hpp"

#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

void HintAfterStart::ShowOnly(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void HintAfterStart::LateUpdate() {
    const UIController* ui = UIController::Instance.get();
    const GameObject* start = ui ? ui->startPanel.get() : nullptr;
    // activeInHierarchy, so that a panel under a hidden parent does not hold the hint back.
    const bool waiting = (start && start->activeInHierarchy()) || (giveWayTo && giveWayTo->activeInHierarchy());
    ShowOnly(hint.get(), !waiting);
    ShowOnly(marker.get(), !waiting);
}

void HintAfterStart::Inspect(Inspector& in) {
    in.Field("hint", hint);
    in.Field("marker", marker);
    in.Field("giveWayTo", giveWayTo);
}
