/*
 * Plays the effect each time a collider with the matching tag enters; with no effect set, nothing
 * happens.
 */
#include "kit/visual/PlayParticleOnTrigger.hpp"

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/physics/Collider.hpp"

void PlayParticleOnTrigger::OnTriggerEnter(Collider* other) {
    if (other->CompareTag(objectTag) && ps) ps->Play();
}

void PlayParticleOnTrigger::Inspect(Inspector& in) {
    in.Field("objectTag", objectTag);
    in.Field("ps", ps);
}
