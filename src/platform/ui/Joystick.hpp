#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/RectTransform.hpp"

// An on-screen stick. Pressing inside its background and dragging deflects it toward the
// pointer; a deflection of one background radius (or more) reads as 1. Values are in [-1, 1]
// on each axis and the direction's length never exceeds 1.
//   Fixed:    the background stays where it is laid out.
//   Floating: the background jumps under the press and stays there while held.
//   Dynamic:  like Floating, and the background follows a pointer dragged beyond its radius.
class Joystick : public Component {
public:
    enum class Type { Fixed, Floating, Dynamic };
    enum class AxisOptions { Both, Horizontal, Vertical };

    Type type = Type::Fixed;
    AxisOptions axisOptions = AxisOptions::Both;
    float handleRange = 1;          // how far the handle travels, in background radii
    float deadZone = 0;             // deflections up to this length read as 0
    Ref<RectTransform> background;  // none: this object's own RectTransform
    Ref<RectTransform> handle;      // optional; a child of the background, centre-anchored

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool isHeld() const { return held_; }

    void Awake() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnDisable() override;
    // The pointer moved (or stayed) while the stick is held; the overlay calls it every frame.
    void Drag(Vector2 screenPixel);

    void Inspect(Inspector& in) override;

private:
    RectTransform* Background() const;
    void Release();

    Vector2 input_{0, 0};
    bool held_ = false;
    Vector2 restPosition_{0, 0};  // the background's anchored position before a floating press
};
