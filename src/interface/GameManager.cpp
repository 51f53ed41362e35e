/*
 * Finds the objects the settings work with on Awake, then flips the sound and vibration settings
 * on request. Each toggle changes the flag first, so the button's mark and the stored value both
 * follow the new state.
 */
#include "interface/GameManager.hpp"

#include "interface/Qor_AudioManager.hpp"
#include "interface/Qor_HapticManager.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// The button's second child is the mark for "off", active exactly when the setting is off. A
// missing button or one with fewer than two children is left alone.
void ShowOffMark(GameObject* button, bool settingOn) {
    if (!button || button->transform()->childCount() < 2) return;
    button->transform()->GetChild(1)->gameObject()->SetActive(!settingOn);
}
}  // namespace

void GameManager::Awake() {
    ui = GetComponentInChildren<UIController>(true);
    // Searched for in the whole scene, unlike the others, which must sit under this object.
    gc = scene()->FindObjectOfType<GameController>(true);
    hapticManager = GetComponentInChildren<Qor_HapticManager>(true);
    audioManager = GetComponentInChildren<Qor_AudioManager>(true);
}

void GameManager::ToggleSFX() {
    canSFX = !canSFX;
    // Without a UI only the mark is skipped; the setting still flips and is stored.
    if (ui) ShowOffMark(ui->sfxBtn, canSFX);
    PlayerPrefs::SetInt(StoredKeys::kCanSFX, canSFX ? 1 : 0);
}

void GameManager::ToggleVibrations() {
    canVibrate = !canVibrate;
    if (ui) ShowOffMark(ui->vibrationBtn, canVibrate);
    PlayerPrefs::SetInt(StoredKeys::kCanVibrate, canVibrate ? 1 : 0);
}

void GameManager::Inspect(Inspector& in) {
    in.Field("ui", ui);
    in.Field("gc", gc);
    in.Field("hapticManager", hapticManager);
    in.Field("audioManager", audioManager);
    in.Field("isBonus", isBonus);
    in.Field("canSFX", canSFX);
    in.Field("canVibrate", canVibrate);
}
