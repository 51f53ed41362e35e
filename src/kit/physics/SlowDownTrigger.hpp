#pragma once
#include <string>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class TimeManagerScript;

// Starts the scene's slow motion when something tagged `objtag` enters its trigger volume.
class SlowDownTrigger : public MonoBehaviour {
public:
    SlowDownTrigger() = default;
    SlowDownTrigger(const SlowDownTrigger&) = default;

    std::string objtag = "Target";

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void Inspect(Inspector& in) override;

private:
    Ref<TimeManagerScript> tm;
};
