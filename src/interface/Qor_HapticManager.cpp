/*
 * Sends haptic taps, stored patterns and one continuous pattern to the platform's haptics service.
 * PlayContinuous starts a routine that starts the pattern, waits out its duration and then calls
 * StopContinuous; meanwhile Update sends the current intensity and sharpness each frame. The
 * playing flag and the routine handle are shared by these methods and must change together.
 * Presets go straight to the service, while the other effects first ask the parent GameManager.
 */
#include "interface/Qor_HapticManager.hpp"

#include <algorithm>

#include "interface/GameManager.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/services/HapticsService.hpp"
#include "platform/time/Time.hpp"

// A copy starts idle: a running pattern belongs to the original.
Qor_HapticManager::Qor_HapticManager(const Qor_HapticManager& other)
    : MonoBehaviour(other),
      manager(other.manager),
      intensity(other.intensity),
      sharpness(other.sharpness),
      stampAHAP(other.stampAHAP),
      starsAHAP(other.starsAHAP),
      moneyAHAP(other.moneyAHAP),
      splashAHAP(other.splashAHAP) {}

void Qor_HapticManager::Awake() {
    Instance = this;
    manager = GetComponentInParent<GameManager>(true);
}

void Qor_HapticManager::OnDestroy() {
    // Another manager may have taken over Instance in its own Awake; that one must stay registered
    // when this one goes.
    if (Instance == this) Instance = nullptr;
}

// Without a manager this is false, so only presets can play.
bool Qor_HapticManager::CanVibrate() const { return manager && manager->canVibrate; }

void Qor_HapticManager::Update() {
    // Reading the fields every frame lets a change to intensity or sharpness reach the pattern
    // while it runs.
    if (isContinuousPlaying && CanVibrate()) HapticsService::Current().UpdateContinuous(intensity, sharpness);
}

void Qor_HapticManager::PlayPreset(HapticPreset type) { HapticsService::Current().PlayPreset(type); }

void Qor_HapticManager::PlayTransient(float _intensity, float _sharpness) {
    if (CanVibrate()) HapticsService::Current().PlayTransient(_intensity, _sharpness);
}

// The stop comes before the tap because StopContinuous ends all patterns on the service; in the
// other order it could cut off the tap as well.
void Qor_HapticManager::ButtonPress() {
    if (!CanVibrate()) return;
    StopContinuous();
    PlayTransient(0.7f, 1.0f);
}

void Qor_HapticManager::PlayPatternText(const std::string& ahap) {
    if (CanVibrate()) HapticsService::Current().PlayPattern(ahap);
}

void Qor_HapticManager::PlayStamp() { PlayPatternText(stampAHAP); }
void Qor_HapticManager::PlayStars() { PlayPatternText(starsAHAP); }
void Qor_HapticManager::PlayMoneyShower() { PlayPatternText(moneyAHAP); }
void Qor_HapticManager::PlaySplash() { PlayPatternText(splashAHAP); }

void Qor_HapticManager::PlayContinuous(float _intensity, float _sharpness, float _duration, bool /*reset*/) {
    // One continuous pattern runs at a time: the old routine has to end first, or its later
    // timeout would stop the new pattern.
    if (isContinuousPlaying) StopContinuous();
    continuousPlaying = StartCoroutine(_PlayContinuous(_intensity, _sharpness, _duration));
}

Routine Qor_HapticManager::_PlayContinuous(float _intensity, float _sharpness, float _duration) {
    if (!CanVibrate()) co_return;
    isContinuousPlaying = true;
    HapticsService::Current().StartContinuous(_intensity, _sharpness, _duration);
    // Update sends these fields from now on, so they must take the new values or it would push the
    // previous pattern's strength.
    intensity = _intensity;
    sharpness = _sharpness;
    co_await WaitForSeconds(_duration);
    // This routine is ending on its own; the stop must not try to stop it as well.
    continuousPlaying = Coroutine{};
    StopContinuous();
}

void Qor_HapticManager::StopContinuous() {
    if (!isContinuousPlaying || !CanVibrate()) return;
    // Clear the handle before stopping: the routine may be the caller, ending itself.
    Coroutine running = continuousPlaying;
    continuousPlaying = Coroutine{};
    isContinuousPlaying = false;
    HapticsService::Current().StopAllPatterns();
    if (running) StopCoroutine(running);
}

// Sends one event per frame for about a second of game time, with the second argument rising from
// near 0 to 0.5, then a closing event of 1 and 0. At t = 0.5, for example, the frame's event gets
// 0.5 and 0.25.
Routine Qor_HapticManager::PlayIncrementer() {
    if (!CanVibrate()) co_return;
    if (isContinuousPlaying) StopContinuous();
    float t = 0;
    const float pulse = 0.5f;
    while (t < 1) {
        t += Time::deltaTime();
        // The last step can carry t past 1; the clamp keeps the value at 0.5 or below.
        HapticsService::Current().PlayTransientEvent(pulse, 0.5f * std::clamp(t, 0.0f, 1.0f));
        co_await WaitForNextFrame();
    }
    HapticsService::Current().PlayTransientEvent(1.0f, 0.0f);
}

void Qor_HapticManager::Inspect(Inspector& in) {
    in.Field("manager", manager);
    in.Field("intensity", intensity);
    in.Field("sharpness", sharpness);
    in.Field("stampAHAP", stampAHAP);
    in.Field("starsAHAP", starsAHAP);
    in.Field("moneyAHAP", moneyAHAP);
    in.Field("splashAHAP", splashAHAP);
}
