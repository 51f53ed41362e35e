#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/SceneEvent.hpp"

// Turns a press on the screen control it sits on (on press, not release) into a scene event.
class OnImageClick : public MonoBehaviour {
public:
    SceneEvent<> onClick;

    OnImageClick() = default;
    OnImageClick(const OnImageClick&) = default;

    void OnPointerDown() override;
    void Inspect(Inspector& in) override;
};
