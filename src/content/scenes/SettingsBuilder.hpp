#pragma once

class GameController;
class GameManager;
class GameObject;
class Qor_AudioManager;
class Qor_HapticManager;
class UIController;

struct SettingsDesc {
    bool bootScene = false;  // the boot scene's controller carries the LevelLoader
};

// The settings object every scene carries, created first in every scene so that the progress
// load (in its first tick) runs before anyone else's:
//   Settings   GameManager, GameController (+ LevelLoader)
//     Audio    Qor_AudioManager; Effects, Gameplay (one AudioSource each)
//     Haptics  Qor_HapticManager
//     UI       UIController (its screens are the HUD's, wired by HudBuilder)
class SettingsBuilder {
public:
    struct Result {
        GameObject* settings = nullptr;
        GameManager* manager = nullptr;
        GameController* gc = nullptr;
        UIController* ui = nullptr;
        Qor_AudioManager* audio = nullptr;
        Qor_HapticManager* haptic = nullptr;
    };

    static Result Build(const SettingsDesc& desc);
};
