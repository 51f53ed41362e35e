#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// While a panel that asks for the player's whole attention is open (the start screen, the
// settings, an end of level), the floating words, notices and flying coins are put away, so none
// is read over the panel; they come back as the panel closes. Hidden, they keep their places and
// their counts, so what spawns them works on as before.
class QuietUnderPanels : public MonoBehaviour {
public:
    std::vector<Ref<GameObject>> panels;  // any of them open silences the layers
    std::vector<Ref<GameObject>> layers;  // the overlay layers that float over the game

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    bool AnyPanelOpen() const;
};
