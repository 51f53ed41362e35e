#pragma once
#include "content/flow/ProgressSettled.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Kiv_BuyButton;

// A player can always go on: when a level begins with no battery anywhere (board or sockets)
// and too little money to buy one, a free level-1 battery is put on the board. It looks once,
// when the progress has settled, after the circuit restore has rebuilt the board.
class FreeBatteryGrant : public MonoBehaviour {
public:
    Ref<Kiv_BuyButton> batteryButton;  // its current price is what "too little money" means
private:
    bool checked = false;
    ProgressSettled settled;

public:
    bool granted = false;

    FreeBatteryGrant() = default;
    FreeBatteryGrant(const FreeBatteryGrant&) = default;

    void Update() override;
    void Inspect(Inspector& in) override;

    // A battery exists on the board or in any socket (hidden sockets included).
    static bool AnyBattery();
};
