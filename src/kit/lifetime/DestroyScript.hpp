#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Lets a scene event remove this object after a delay.
class DestroyScript : public MonoBehaviour {
public:
    DestroyScript() = default;
    DestroyScript(const DestroyScript&) = default;

    // Removes this object after `timer` seconds of game time.
    void Destroy(float timer);
};
