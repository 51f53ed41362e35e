/*
 * Creates the settings object of a scene: the game managers on the root, then audio, haptics and
 * UI on child objects. Build returns pointers to the components so that later builders can wire
 * them without searching the scene. Two local helpers prepare the audio manager, one making its
 * sources and the other filling its clip fields.
 */
#include "content/scenes/SettingsBuilder.hpp"

#include "content/scenes/WorldKit.hpp"
#include "interface/FloatVariable.hpp"
#include "interface/GameManager.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "interface/Qor_HapticManager.hpp"
#include "interface/SharedAsset.hpp"
#include "interface/UIController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SynthClips.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "progress/GameController.hpp"
#include "progress/LevelLoader.hpp"

namespace {
AudioSource* Channel(const char* name, GameObject* parent) {
    auto* source = WorldKit::Object({.name = name, .parent = parent->transform()})->AddComponent<AudioSource>();
    // Keeps the source silent until something plays it, instead of sounding as the scene starts.
    source->playOnAwake = false;
    return source;
}

// Go by the generator, not the field name: splashClip gets the merge sound and steamClip the
// falling tower's. Some generators serve two fields, as Coin does for counterCashClip and
// soldClip, so editing one changes both cues.
void Clips(Qor_AudioManager& audio) {
    audio.splashClip = SynthClips::Merge();
    audio.rippleClip = SynthClips::Click();
    audio.dipOutClip = SynthClips::Kill();
    audio.steamClip = SynthClips::TowerDown();
    audio.steamPuffClip = SynthClips::Hit();
    audio.canShakeClip = SynthClips::Dock();
    audio.canSprayClip = SynthClips::CounterTick();
    audio.stampClip = SynthClips::Dock();
    audio.levelCompleteClip = SynthClips::Fanfare();
    audio.starClip = SynthClips::Stars();
    audio.starBurstClip = SynthClips::Stars();
    audio.counterCashClip = SynthClips::Coin();
    audio.counterPercentageClip = SynthClips::CounterTick();
    audio.cheerClip = SynthClips::Fanfare();
    audio.confettiClip = SynthClips::Confetti();
    audio.soldClip = SynthClips::Coin();
    audio.customerClip = SynthClips::Click();
}
}  // namespace

SettingsBuilder::Result SettingsBuilder::Build(const SettingsDesc& desc) {
    Result r;
    r.settings = GameObject::Create("Settings");
    r.manager = r.settings->AddComponent<GameManager>();
    r.gc = r.settings->AddComponent<GameController>();
    r.gc->timeElapsed = SharedAssets::Get<FloatVariable>("TimeElapsed");
    // The default SettingsDesc, which PlayableScene passes, leaves the loader out.
    if (desc.bootScene) r.settings->AddComponent<LevelLoader>();

    GameObject* audio = WorldKit::Object({.name = "Audio", .parent = r.settings->transform()});
    r.audio = audio->AddComponent<Qor_AudioManager>();
    r.audio->effects = Channel("Effects", audio);
    r.audio->gameplay = Channel("Gameplay", audio);
    Clips(*r.audio);

    r.haptic =
        WorldKit::Object({.name = "Haptics", .parent = r.settings->transform()})->AddComponent<Qor_HapticManager>();
    // Its screen fields are not set here; HudBuilder takes this result and fills them.
    r.ui = WorldKit::Object({.name = "UI", .parent = r.settings->transform()})->AddComponent<UIController>();
    return r;
}
