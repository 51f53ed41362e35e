#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Floating texts go away by themselves: the popup code makes them and never removes them.
class TimedRemoval : public MonoBehaviour {
public:
    float lifetime = 1.2f;  // seconds of game time

    TimedRemoval() = default;
    TimedRemoval(const TimedRemoval&) = default;

    void Start() override;
    void Inspect(Inspector& in) override;
};
