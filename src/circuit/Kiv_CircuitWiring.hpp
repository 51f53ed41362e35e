#pragma once
#include <cstdint>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class IncomeRateCalculator;
class Kiv_ElectricPath;
class Kiv_Part;
class Kiv_Slot;

// Ties one circuit socket to the electricity around it; it sits beside the Kiv_Slot:
// - the emitter path below the socket runs while the socket holds a battery, at the battery's
//   level, and stops when the battery goes;
// - a shot passing through the socket lights the lamp it holds;
// - the part it holds is registered with the income estimate, and the emitter's seconds between
//   shots are the estimate's samples while it runs.
class Kiv_CircuitWiring : public MonoBehaviour {
public:
    Ref<Kiv_Slot> socket;           // the socket on this object; found on creation if unset
    Ref<Kiv_ElectricPath> emitter;  // the emitter path below it; found on creation if unset, may be absent
private:
    Ref<Kiv_Part> registeredPart;  // the part this socket has handed to the income estimate
    int runningLevel = 0;          // the level the emitter was started at; 0 while off
    Ref<IncomeRateCalculator> estimator;
    std::uint64_t samplesListener_ = 0;

public:
    Kiv_CircuitWiring() = default;
    Kiv_CircuitWiring(const Kiv_CircuitWiring&) = default;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

    // The part the socket holds now, if any.
    Kiv_Part* heldPart() const;

private:
    void FollowBattery(Kiv_Part* held);
    void Register(Kiv_Part* held);
    void ListenForSamples();
};
