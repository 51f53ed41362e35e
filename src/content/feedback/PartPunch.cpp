#include "content/feedback/PartPunch.hpp"

#include <cmath>

#include "board/Kiv_Part.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/time/Time.hpp"

void PartPunch::Play(GameObject* part, Kind kind) {
    if (!part) return;
    PartPunch* punch = part->GetComponent<PartPunch>();
    if (!punch) punch = part->AddComponent<PartPunch>();
    // A punch during a punch starts again from the pieces' own sizes, never from swollen ones.
    if (!punch->running_) {
        punch->pieces_.clear();
        if (const Kiv_Part* owned = part->GetComponent<Kiv_Part>())
            for (const Ref<GameObject>& model : owned->mergeLevelMeshes)
                if (Transform* piece = model ? model->transform() : nullptr)
                    punch->pieces_.push_back({piece, piece->localPosition(), piece->localScale()});
    }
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
        Apply({1, 1, 1});
        return;
    }
    const float u = t_ / duration;
    // A damped spring: one big swing, one small one, then still.
    const float swing = std::sin(u * 3.1415927f * 2.5f) * (1 - u) * (1 - u);
    // Big enough to be seen on a phone from across the board: the merged part leaps.
    if (kind == Kind::Pop) Apply(Vector3::one() * (1 + 0.7f * swing));
    else Apply({1 + 0.15f * swing, 1 - 0.3f * swing, 1 + 0.15f * swing});
}

void PartPunch::Apply(Vector3 swell) {
    swell_ = swell;
    for (const Piece& piece : pieces_)
        if (Transform* t = piece.transform.get()) {
            t->SetLocalPosition(Vector3::Scale(piece.position, swell));
            t->SetLocalScale(Vector3::Scale(piece.scale, swell));
        }
}

void PartPunch::Inspect(Inspector& in) {
    in.Field("duration", duration);
    in.Field("t", t_);
    in.Field("running", running_);
}
