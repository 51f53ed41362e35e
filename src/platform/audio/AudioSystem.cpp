#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioOutput.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

AudioSystem::AudioSystem() : output_(std::make_unique<NullAudioOutput>()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
    if (!output_) output_ = std::make_unique<NullAudioOutput>();
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

void AudioSystem::AfterUpdate() {
    const float step = Time::unscaledDeltaTime();
    bool listenerPlaced = false;
    Engine::Current().activeScene().ForEachLiveComponent([&](Component* c) {
        if (c->lifecycle().destroyRequested || !c->isActiveAndEnabled()) return;
        if (auto* source = dynamic_cast<AudioSource*>(c)) {
            source->Advance(step);
        } else if (!listenerPlaced && dynamic_cast<AudioListener*>(c)) {
            output_->SetListener(c->transform()->position(), c->transform()->rotation());
            listenerPlaced = true;
        }
    });
    output_->Tick(step);
}
