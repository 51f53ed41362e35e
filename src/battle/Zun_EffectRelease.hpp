#pragma once

class ParticleSystem;

// Death and explosion effects outlive the object they belong to: they are played, left standing
// where it fell, and cleared away once their last particle is gone.
class Zun_EffectRelease {
public:
    static void PlayDetached(ParticleSystem* effect);
};
