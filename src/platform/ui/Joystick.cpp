/*
 * Turns a held pointer into a direction of length at most 1. A press stores the background's
 * position, may move the background under the pointer, then goes through Drag like any later
 * movement. Release, shared by pointer-up and disabling, undoes the move and zeroes the input.
 */
#include "platform/ui/Joystick.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"

RectTransform* Joystick::Background() const {
    // Falls back to the object's own transform when no background is assigned, as before Awake.
    if (background) return background.get();
    return RectTransform::Of(gameObject());
}

void Joystick::Awake() {
    if (!background) background = RectTransform::Of(gameObject());
}

void Joystick::OnPointerDown() {
    RectTransform* bg = Background();
    if (!bg) return;
    held_ = true;
    restPosition_ = bg->anchoredPosition;
    const Vector2 pointer = Input::Current().pointer();
    if (type != Type::Fixed) {
        // Put the background's centre (not its pivot) under the press.
        const Rect r = bg->ScreenRect();
        const Vector2 pivotPixel = r.min() + Vector2::Scale(bg->pivot, r.size());
        // For example, with pivot 0 and a background spanning 100 to 300, the pivot lies 100 left
        // of the centre; a press at 500 puts it at 400, so the background is centred on 500.
        bg->anchoredPosition = bg->AnchoredPositionFor(pointer + (pivotPixel - r.center()));
    }
    Drag(pointer);
}

void Joystick::Drag(Vector2 screenPixel) {
    RectTransform* bg = Background();
    if (!held_ || !bg) return;
    const Rect r = bg->ScreenRect();
    const Vector2 radius = r.size() * 0.5f;
    // A background without area would cause a division by zero below.
    if (radius.x <= 0 || radius.y <= 0) return;
    const Vector2 offset = screenPixel - r.center();
    Vector2 value{offset.x / radius.x, offset.y / radius.y};
    if (axisOptions == AxisOptions::Horizontal) value.y = 0;
    if (axisOptions == AxisOptions::Vertical) value.x = 0;
    const float length = value.magnitude();
    // Measured after the axis filter, so the background follows only along the axes in use. With a
    // radius of 100 pixels, a length of 1.5 moves it 50 pixels.
    if (type == Type::Dynamic && length > 1) {
        // Drag the background along so the pointer stays on its rim.
        const Vector2 excess = value.normalized() * (length - 1);
        const Vector2 pixels = Vector2::Scale(excess, radius);
        const Vector2 pivotPixel = r.min() + Vector2::Scale(bg->pivot, r.size());
        bg->anchoredPosition = bg->AnchoredPositionFor(pivotPixel + pixels);
    }
    // Values above the dead zone are not rescaled: with a dead zone of 0.2, a deflection of 0.3
    // reads 0.3.
    if (length <= deadZone) value = Vector2::zero();
    else if (length > 1) value = value.normalized();
    input_ = value;
    if (handle) {
        // The handle is placed in layout units, hence the local size instead of the screen radius:
        // a background 200 wide, input 0.5 and range 1 put it at 50.
        const Vector2 localRadius = bg->ComputeFrame().local.size() * 0.5f;
        handle->anchoredPosition = Vector2::Scale(input_, localRadius) * handleRange;
    }
}

void Joystick::Release() {
    // Without the held_ check, disabling an idle stick would move the background to an outdated
    // rest position.
    if (held_ && type != Type::Fixed)
        if (RectTransform* bg = Background()) bg->anchoredPosition = restPosition_;
    held_ = false;
    input_ = Vector2::zero();
    if (handle) handle->anchoredPosition = Vector2::zero();
}

void Joystick::OnPointerUp() { Release(); }

// Hiding the stick mid-drag must not leave the player walking.
void Joystick::OnDisable() { Release(); }

void Joystick::Inspect(Inspector& in) {
    in.Field("type", type);
    in.Field("axisOptions", axisOptions);
    in.Field("handleRange", handleRange);
    in.Field("deadZone", deadZone);
    in.Field("background", background);
    in.Field("handle", handle);
    in.Field("horizontal", input_.x);
    in.Field("vertical", input_.y);
}
