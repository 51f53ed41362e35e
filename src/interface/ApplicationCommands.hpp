#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/SceneEvent.hpp"

// Lets scene configuration fire an event from any call site.
class ApplicationCommands : public MonoBehaviour {
public:
    SceneEvent<> todoEvent;

    ApplicationCommands() = default;
    ApplicationCommands(const ApplicationCommands&) = default;

    void FireEvent();
    void Inspect(Inspector& in) override;
};
