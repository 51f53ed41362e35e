/*
 * Works up the parent chain by recursion, caching a result at each level, so siblings share their
 * ancestors' work until Clear.
 */
#include "platform/render/gles3/MotionLookup.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/gles3/ProceduralMotion.hpp"

const MotionLookup::Result& MotionLookup::For(const GameObject* object) {
    static const Result kStill;
    if (!object) return kStill;
    auto it = cache_.find(object);
    if (it != cache_.end()) return it->second;
    Result result;
    if (const Transform* parent = object->transform()->parent()) result = For(parent->gameObject());
    const auto* animator = object->GetComponent<Animator>();
    if (animator && animator->isActiveAndEnabled()) {
        const ProceduralMotion motion = ProceduralMotion::Of(*animator);
        if (!motion.still()) {
            // The object's own motion is measured in its unmoved pose, so it acts first and the
            // parents' motion then carries the outcome along.
            result.matrix = result.matrix * motion.WorldMatrix(*object->transform());
            result.alpha *= motion.alpha;
            result.moved = true;
        }
    }
    return cache_.emplace(object, result).first->second;
}
