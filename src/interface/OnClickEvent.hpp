#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/SceneEvent.hpp"

// Turns a pointer press on the object's collider into a scene event.
class OnClickEvent : public MonoBehaviour {
public:
    SceneEvent<> OnClick;

    OnClickEvent() = default;
    OnClickEvent(const OnClickEvent&) = default;

    void OnMouseDown() override;
    void Inspect(Inspector& in) override;
};
