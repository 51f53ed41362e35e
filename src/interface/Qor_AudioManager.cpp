/*
 * Routes sounds to two audio sources, one for short effects and one for gameplay sound, after
 * asking the parent GameManager whether sound is allowed. A new effect or gameplay sound replaces
 * what its own channel plays, while ripple and spray wait for a free gameplay channel. The setting
 * is read when a sound starts, so Awake must have found the manager first.
 */
#include "interface/Qor_AudioManager.hpp"

#include "interface/GameManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Inspector.hpp"

void Qor_AudioManager::Awake() { manager = GetComponentInParent<GameManager>(true); }

// With no manager found the answer is no, so a sound object outside a GameManager stays silent.
bool Qor_AudioManager::CanPlay() const { return manager && manager->canSFX; }

void Qor_AudioManager::PlayEffect(Clip effect, float vol) {
    if (!CanPlay() || !effects) return;
    // The old sound is stopped before its clip is swapped; the other channel plays on.
    if (effects->isPlaying()) effects->Stop();
    effects->clip = std::move(effect);
    effects->volume = vol;
    effects->Play();
}

// Clip, volume, pitch and loop are set before Play, so the sound starts with them.
void Qor_AudioManager::PlayGameplay(Clip effect, float vol, float pitch, bool canLoop) {
    if (!CanPlay() || !gameplay) return;
    StopGameplay();
    gameplay->clip = std::move(effect);
    gameplay->volume = vol;
    gameplay->pitch = pitch;
    gameplay->loop = canLoop;
    gameplay->Play();
}

// Ambient sounds never cut what the gameplay channel is already playing.
void Qor_AudioManager::PlayQuietGameplay(const Clip& clip, float vol) {
    if (!CanPlay() || !gameplay || gameplay->isPlaying()) return;
    gameplay->clip = clip;
    gameplay->volume = vol;
    gameplay->Play();
}

void Qor_AudioManager::PlayRipple() { PlayQuietGameplay(rippleClip, 0.3f); }

void Qor_AudioManager::PlaySpray() { PlayQuietGameplay(canSprayClip, 0.2f); }

// The stop methods don't ask for the setting, so a sound that is already running can be ended
// after the player turns sound off.
void Qor_AudioManager::StopEffect() {
    if (effects && effects->isPlaying()) effects->Stop();
}

void Qor_AudioManager::StopGameplay() {
    if (gameplay && gameplay->isPlaying()) gameplay->Stop();
}

void Qor_AudioManager::Inspect(Inspector& in) {
    // An unassigned clip is shown as an empty name instead of being dereferenced.
    auto name = [](const Clip& clip) { return clip ? clip->name : std::string(); };
    in.Field("manager", manager);
    in.Field("effects", effects);
    in.Field("gameplay", gameplay);
    in.Field("splashClip", name(splashClip));
    in.Field("rippleClip", name(rippleClip));
    in.Field("dipOutClip", name(dipOutClip));
    in.Field("steamClip", name(steamClip));
    in.Field("steamPuffClip", name(steamPuffClip));
    in.Field("canShakeClip", name(canShakeClip));
    in.Field("canSprayClip", name(canSprayClip));
    in.Field("stampClip", name(stampClip));
    in.Field("levelCompleteClip", name(levelCompleteClip));
    in.Field("starClip", name(starClip));
    in.Field("starBurstClip", name(starBurstClip));
    in.Field("counterCashClip", name(counterCashClip));
    in.Field("counterPercentageClip", name(counterPercentageClip));
    in.Field("cheerClip", name(cheerClip));
    in.Field("confettiClip", name(confettiClip));
    in.Field("soldClip", name(soldClip));
    in.Field("customerClip", name(customerClip));
}
