#pragma once
#include "content/flow/ProgressSettled.hpp"
#include "platform/core/MonoBehaviour.hpp"

// The tutorial begins by teaching a purchase, and the progress, the battle and the tutorial all
// start a player with no money: this tops the money up once, when the progress has settled, so the
// first lessons can be paid for.
class StartingFunds : public MonoBehaviour {
public:
    int amount = 250;  // a battery and the second one after it
private:
    bool done = false;
    ProgressSettled settled;

public:
    StartingFunds() = default;
    StartingFunds(const StartingFunds&) = default;

    void Update() override;
    void Inspect(Inspector& in) override;
};
