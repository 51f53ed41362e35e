#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class ParticleSystem;

// Plays `ps` after a delay in game time, when a scene event asks.
class PlayParticle : public MonoBehaviour {
public:
    PlayParticle() = default;
    PlayParticle(const PlayParticle&) = default;

    Ref<ParticleSystem> ps;

    void Play(float delay);
    void Inspect(Inspector& in) override;

private:
    Routine PlayAfter(float delay);
};
