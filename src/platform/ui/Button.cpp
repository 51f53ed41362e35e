/*
 * Turns pointer events into a pressed flag and onClick calls, and derives state and tint from that
 * flag on demand. Nothing is cached, so a change to interactable shows at the next query.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

void Button::Awake() {
    // A graphic that is already assigned is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::Start() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Button::OnPointerDown() {
    if (IsInteractable()) pressed_ = true;
}

// Clears without checking IsInteractable, so a button disabled during a press does not stay
// pressed after the release.
void Button::OnPointerUp() { pressed_ = false; }

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
}

// A button hidden mid-press must not come back looking pressed.
void Button::OnDisable() { pressed_ = false; }

Button::State Button::CurrentState() const {
    // Disabled wins over pressed. The flag itself survives, so a button made interactable again
    // before the release shows as pressed.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Color Button::CurrentTint() const {
    switch (CurrentState()) {
        case State::Disabled: return colors.disabledColor * colors.colorMultiplier;
        case State::Pressed: return colors.pressedColor * colors.colorMultiplier;
        case State::Normal: break;
    }
    return colors.normalColor * colors.colorMultiplier;
}

void Button::Inspect(Inspector& in) {
    in.Field("interactable", interactable);
    in.Field("normalColor", colors.normalColor);
    in.Field("pressedColor", colors.pressedColor);
    in.Field("disabledColor", colors.disabledColor);
    in.Field("targetGraphic", targetGraphic);
    in.Field("state", CurrentState());
}
