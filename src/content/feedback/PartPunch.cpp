#include "content/feedback/PartPunch.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/time/Time.hpp"

void PartPunch::Play(GameObject* part, Kind kind) {
    if (!part) return;
    PartPunch* punch = part->GetComponent<PartPunch>();
    if (!punch) punch = part->AddComponent<PartPunch>();
    // A punch during a punch starts again from the part's own size, never from a swollen one.
    if (!punch->running_) punch->base_ = part->transform()->localScale();
    punch->kind = kind;
    punch->duration = kind == Kind::Pop ? 0.45f : 0.3f;
    punch->t_ = 0;
    punch->running_ = true;
}

void PartPunch::LateUpdate() {
    if (!running_) return;
    t_ += Time::deltaTime();
    if (t_ >= duration) {
        running_ = false;
        transform()->SetLocalScale(base_);
        return;
    }
    const float u = t_ / duration;
    // A damped spring: one big swing, one small one, then still.
    const float swing = std::sin(u * 3.1415927f * 2.5f) * (1 - u) * (1 - u);
    Vector3 s = base_;
    if (kind == Kind::Pop) {
        // Big enough to be seen on a phone from across the board: the merged part leaps.
        s = s * (1 + 0.7f * swing);
    } else {
        s.y *= 1 - 0.3f * swing;
        s.x *= 1 + 0.15f * swing;
        s.z *= 1 + 0.15f * swing;
    }
    transform()->SetLocalScale(s);
}

void PartPunch::Inspect(Inspector& in) {
    in.Field("duration", duration);
    in.Field("t", t_);
    in.Field("running", running_);
}
