#include "content/feedback/OverlayTween.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

void OverlayTween::Start() {
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) graphics_.emplace_back(g);
    Apply(0);
}

void OverlayTween::LateUpdate() {
    t_ += Time::unscaledDeltaTime();
    const float u = duration > 0 ? Mathf::Clamp01((t_ - delay) / duration) : 1;
    Apply(u);
    if (t_ >= delay + duration) Object::Destroy(gameObject());
}

void OverlayTween::Apply(float u) {
    const float e = easeOut ? 1 - (1 - u) * (1 - u) : u * u;
    Vector3 at = from + (to - from) * e;
    at.y += arc * 4 * e * (1 - e);
    // The overlay lays out by the rectangle, so the screen pixel goes into its anchored position.
    if (RectTransform* rect = RectTransform::Of(gameObject()))
        rect->anchoredPosition = rect->AnchoredPositionFor({at.x, at.y});
    const float s = scaleFrom + (scaleTo - scaleFrom) * e;
    transform()->SetLocalScale({s, s, 1});
    // Hidden until its delay is over: a row of coins leaves one after another.
    const float alpha = t_ < delay ? 0 : alphaFrom + (alphaTo - alphaFrom) * u;
    for (const Ref<Graphic>& g : graphics_)
        if (g) g->color.a = alpha;
}

void OverlayTween::Inspect(Inspector& in) {
    in.Field("from", from);
    in.Field("to", to);
    in.Field("delay", delay);
    in.Field("duration", duration);
    in.Field("t", t_);
}
