/*
 * Converts a health value into the lost share of the maximum, then sets the fill's local x
 * position and x scale from that share, leaving the other axes as they are.
 */
#include "battle/HealthBarFill.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"

void HealthBarFill::Show(GameObject* fill, int hp, int maxHp) {
    if (!fill) return;
    // Both differences are negative, so the ratio is positive: 15 of 20 gives -5 / -20 = 0.25,
    // hence x = -1.875 and scale 2.25.
    const float lost = maxHp != 0 ? Mathf::Clamp01(static_cast<float>(hp - maxHp) / static_cast<float>(0 - maxHp))
                                  : 0.0f;
    Transform* t = fill->transform();
    Vector3 position = t->localPosition();
    position.x = kEmptyX * lost;
    t->SetLocalPosition(position);
    Vector3 scale = t->localScale();
    scale.x = kFullScale - kFullScale * lost;
    t->SetLocalScale(scale);
}
