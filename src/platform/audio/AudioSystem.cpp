/*
 * After each update, advances the active scene's enabled sources, places the listener and ticks
 * the output. output_ is never null, because the constructors and SetOutput put a NullAudioOutput
 * in place of a missing one.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioOutput.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
const ComponentKind kSources{&ComponentKind::IsA<AudioSource>};
// A component that is both source and listener counts as a source here, so the two kinds don't
// overlap.
const ComponentKind kListeners{
    [](const Component& c) { return !ComponentKind::IsA<AudioSource>(c) && ComponentKind::IsA<AudioListener>(c); }};
}  // namespace

AudioSystem::AudioSystem() : output_(std::make_unique<NullAudioOutput>()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
    if (!output_) output_ = std::make_unique<NullAudioOutput>();
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

void AudioSystem::AfterUpdate() {
    const float step = Time::unscaledDeltaTime();
    const Scene& scene = Engine::Current().activeScene();
    scene.ForEachOfKind(kSources, [&](Component* c) {
        if (!c->lifecycle().destroyRequested && c->isActiveAndEnabled()) static_cast<AudioSource*>(c)->Advance(step);
    });
    bool listenerPlaced = false;
    scene.ForEachOfKind(kListeners, [&](Component* c) {
        // The first usable listener wins; with none, SetListener isn't called this frame.
        if (listenerPlaced || c->lifecycle().destroyRequested || !c->isActiveAndEnabled()) return;
        output_->SetListener(c->transform()->position(), c->transform()->rotation());
        listenerPlaced = true;
    });
    // Comes last, so the output moves on with the settings the sources have just sent.
    output_->Tick(step);
}
