#include "battle/Zun_EffectRelease.hpp"

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

void Zun_EffectRelease::PlayDetached(ParticleSystem* effect) {
    if (!effect) return;
    effect->Play();
    effect->transform()->SetParent(nullptr, true);
    // Without this every fallen unit would leave an object behind for the rest of the level.
    Object::Destroy(effect->gameObject(), effect->duration + effect->startLifetime);
}
