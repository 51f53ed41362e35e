#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"

// A battery that a cannon fires becomes a soldier: the copy, as it starts running, trades the
// board look of its level (and its level badge, which would pile up in a busy fight) for the
// trooper of that level. On the board it does nothing.
class SoldierLook : public MonoBehaviour {
public:
    SoldierLook() = default;
    SoldierLook(const SoldierLook&) = default;

    void Start() override;

    // The board look of a battery that would be a soldier once fired: its level models and its
    // badge. None for an object without this component, which keeps its look when fired.
    static std::vector<GameObject*> BoardLook(const GameObject& part);
};
