#pragma once
#include <string>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class ParticleSystem;

// Plays `ps` when something tagged `objectTag` enters its trigger volume.
class PlayParticleOnTrigger : public MonoBehaviour {
public:
    PlayParticleOnTrigger() = default;
    PlayParticleOnTrigger(const PlayParticleOnTrigger&) = default;

    std::string objectTag = "Player";
    Ref<ParticleSystem> ps;

    void OnTriggerEnter(Collider* other) override;
    void Inspect(Inspector& in) override;
};
