/*
 * Each call starts its own coroutine, which waits and then plays the effect if `ps` is set.
 */
#include "kit/visual/PlayParticle.hpp"

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/Inspector.hpp"

void PlayParticle::Play(float delay) { StartCoroutine(PlayAfter(delay)); }

Routine PlayParticle::PlayAfter(float delay) {
    co_await WaitForSeconds(delay);
    if (ps) ps->Play();
}

void PlayParticle::Inspect(Inspector& in) { in.Field("ps", ps); }
