#include "content/feedback/ScreenAnchor.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

void ScreenAnchor::LateUpdate() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    const Vector3 p = transform()->position();
    rect->anchoredPosition = rect->AnchoredPositionFor({p.x, p.y});
}
