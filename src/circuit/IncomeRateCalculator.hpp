#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneEvent.hpp"

class Kiv_Part;

// The heads-up display's income per second: the lamps registered in the circuit, weighed by the
// transformers beside them and by how often shots come round, shown as "$" + amount + "/s".
class IncomeRateCalculator : public MonoBehaviour {
public:
    static inline Ref<IncomeRateCalculator> Instance;

    std::vector<Ref<Kiv_Part>> activeSlottedParts;  // AddSlot never lists a part twice
    std::vector<float> shotTimes;                   // seconds between shots; used and emptied by every update
private:
    float averageIncomePerSecond = 0;
    int totalIncome = 0;

public:
    // Fired at the start of every update: whoever knows the running shot intervals adds them
    // to `shotTimes` then, so each update sees exactly one sample per running path.
    SceneEvent<> OnCollectShotTimes;

    static constexpr float kUpdateInterval = 1.0f;

    IncomeRateCalculator() = default;
    IncomeRateCalculator(const IncomeRateCalculator&) = default;

    void Awake() override;
    void Start() override;
    void Inspect(Inspector& in) override;

    void AddSlot(Kiv_Part* _part);
    void RemoveSlot(Kiv_Part* _part);

    float estimate() const { return averageIncomePerSecond; }
    int income() const { return totalIncome; }
    float multiplier() const { return multiplier_; }

private:
    void UpdateIncome();
    void ShowIncome();
    Routine _IncomePerSecond();

    float multiplier_ = 1;  // the transformers' weight from the last update
};
