#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/ui/ColorBlock.hpp"
#include "platform/ui/Graphic.hpp"

// A clickable control: a press and a release over it fire `onClick` while it is interactable.
// It tints its target graphic by state; the graphic's own colour stays as set.
class Button : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the first graphic on the button's object (taken on Awake)
    SceneEvent<> onClick;

    void Awake() override;
    void Start() override;  // again, for a graphic added after the button
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    void OnDisable() override;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    State CurrentState() const;
    // The tint the renderer multiplies the target graphic's colour with.
    Color CurrentTint() const;

    void Inspect(Inspector& in) override;

private:
    bool pressed_ = false;
};
