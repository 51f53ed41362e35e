#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class UIController;
class GameController;
class Qor_HapticManager;
class Qor_AudioManager;

// The scene's settings object: the player's sound and haptics settings, flipped from the
// settings panel and kept in the store, and the bonus-level mark for the heads-up display.
class GameManager : public MonoBehaviour {
public:
    Ref<UIController> ui;
    Ref<GameController> gc;
    Ref<Qor_HapticManager> hapticManager;
    Ref<Qor_AudioManager> audioManager;
    bool isBonus = false;
    bool canSFX = true;
    bool canVibrate = true;

    GameManager() = default;
    GameManager(const GameManager&) = default;

    void Awake() override;
    void Inspect(Inspector& in) override;

    void ToggleSFX();
    void ToggleVibrations();
};
