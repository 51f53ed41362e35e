#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameManager;
class AudioSource;

// Plays the game's sounds on two channels, only while the player allows sound effects.
class Qor_AudioManager : public MonoBehaviour {
public:
    using Clip = std::shared_ptr<AudioClip>;

    Ref<GameManager> manager;
    Ref<AudioSource> effects;   // one-shot effects; a new effect cuts the one playing
    Ref<AudioSource> gameplay;  // ongoing gameplay sound
    Clip splashClip, rippleClip, dipOutClip, steamClip, steamPuffClip, canShakeClip, canSprayClip, stampClip,
        levelCompleteClip, starClip, starBurstClip, counterCashClip, counterPercentageClip, cheerClip, confettiClip,
        soldClip, customerClip;

    Qor_AudioManager() = default;
    Qor_AudioManager(const Qor_AudioManager&) = default;

    void Awake() override;
    void Inspect(Inspector& in) override;

    void PlayEffect(Clip effect, float vol);
    void PlayGameplay(Clip effect, float vol, float pitch, bool canLoop);
    void PlayRipple();
    void PlaySpray();
    void StopEffect();
    void StopGameplay();

private:
    bool CanPlay() const;
    void PlayQuietGameplay(const Clip& clip, float vol);
};
