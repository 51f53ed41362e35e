#pragma once
#include <algorithm>
#include <tuple>
#include <vector>

#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scenes/SceneManager.hpp"

// Every live part of the active scene as (kind, level, in a socket), sorted: two boards compare
// equal when they hold the same parts in the same kinds of places.
using HeldPart = std::tuple<int, int, bool>;

inline std::vector<HeldPart> HeldParts() {
    std::vector<HeldPart> held;
    for (Kiv_Part* part : SceneManager::GetActiveScene().FindObjectsOfType<Kiv_Part>(true))
        if (!part->gameObject()->destroyRequested())
            held.emplace_back(static_cast<int>(part->type), part->partLevel,
                              part->attachedCircuitSlot.get() != nullptr);
    std::sort(held.begin(), held.end());
    return held;
}
