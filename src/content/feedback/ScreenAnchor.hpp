#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Overlay objects are laid out by their RectTransform, not their Transform. The cash popups are
// moved through their Transform in screen pixels (x, y from the bottom left), so this puts the
// rectangle where the Transform says, every frame, kept whole on the screen.
class ScreenAnchor : public MonoBehaviour {
public:
    ScreenAnchor() = default;
    ScreenAnchor(const ScreenAnchor&) = default;

    static constexpr float kMargin = 8;  // screen pixels kept free at the screen's edges

    void LateUpdate() override;
};
