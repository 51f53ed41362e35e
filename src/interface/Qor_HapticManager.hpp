/*
 * Declares the haptics component that other code reaches through Instance, with the pattern texts
 * and strengths set on the object and the state of one continuous pattern kept private. Outside
 * code can only ask whether that pattern plays, so flag and handle are changed by the class
 * itself.
 */
#pragma once
#include <string>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/services/HapticPreset.hpp"

class GameManager;

// The haptics singleton. Everything but presets plays only while the player allows vibration.
class Qor_HapticManager : public MonoBehaviour {
public:
    // Set in Awake and emptied in OnDestroy, so it can be empty before the first Awake and after
    // the scene's end.
    static inline Ref<Qor_HapticManager> Instance;

    Ref<GameManager> manager;
    float intensity = 0;  // pushed to the running continuous pattern every frame
    float sharpness = 0;
    std::string stampAHAP;  // pattern files' text (AHAP JSON)
    std::string starsAHAP;
    std::string moneyAHAP;
    std::string splashAHAP;

    Qor_HapticManager() = default;
    Qor_HapticManager(const Qor_HapticManager& other);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

    void PlayPreset(HapticPreset type);
    void PlayTransient(float _intensity, float _sharpness);
    void ButtonPress();
    void PlayStamp();
    void PlayStars();
    void PlayMoneyShower();
    void PlaySplash();
    void PlayContinuous(float _intensity, float _sharpness, float _duration, bool reset);
    void StopContinuous();
    // No handle is kept for this routine, so StopContinuous does not end it.
    Routine PlayIncrementer();

    bool IsContinuousPlaying() const { return isContinuousPlaying; }

private:
    bool CanVibrate() const;
    void PlayPatternText(const std::string& ahap);
    // Run it through PlayContinuous, which stores the handle that StopContinuous needs to end the
    // wait early.
    Routine _PlayContinuous(float _intensity, float _sharpness, float _duration);

    bool isContinuousPlaying = false;
    // Emptied before the routine is stopped or ends, so it is never used to stop a routine from
    // within itself.
    Coroutine continuousPlaying;
};
