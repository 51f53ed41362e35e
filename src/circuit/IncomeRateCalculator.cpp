#include "circuit/IncomeRateCalculator.hpp"

#include <algorithm>
#include <cmath>

#include "board/Kiv_Part.hpp"
#include "interface/UIController.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/ui/Text.hpp"

namespace {
// Far above anything lamps can earn; keeps the whole-number display defined for any sample.
constexpr float kDisplayLimit = 1e9f;

// Level 1 weighs 0.2, level 3 weighs 0.6, and level 5 or above weighs 1.
float TransformerWeight(int level) { return 0.2f + 0.8f * Mathf::Clamp((level - 1) * 0.25f, 0.0f, 1.0f); }
}  // namespace

void IncomeRateCalculator::Awake() { Instance = this; }

void IncomeRateCalculator::Start() {
    UpdateIncome();
    StartCoroutine(_IncomePerSecond());
}

void IncomeRateCalculator::AddSlot(Kiv_Part* _part) {
    if (!_part) return;
    for (const auto& entry : activeSlottedParts)
        if (entry.get() == _part) return;
    activeSlottedParts.emplace_back(_part);
}

void IncomeRateCalculator::RemoveSlot(Kiv_Part* _part) {
    // Testing the entry first keeps a null argument from matching an entry whose part has gone.
    auto it = std::find_if(activeSlottedParts.begin(), activeSlottedParts.end(),
                           [&](const Ref<Kiv_Part>& entry) { return entry && entry.get() == _part; });
    if (it != activeSlottedParts.end()) activeSlottedParts.erase(it);
}

void IncomeRateCalculator::UpdateIncome() {
    // With nothing docked nothing earns: the figures are real samples of shots, so an emptied
    // circuit reads 0 rather than the last figure it earned.
    if (activeSlottedParts.empty()) {
        totalIncome = 0;
        multiplier_ = 1;
        shotTimes.clear();
        averageIncomePerSecond = 0;
        return;
    }
    totalIncome = 0;
    multiplier_ = 1;
    OnCollectShotTimes.Invoke();

    for (std::size_t i = 0; i < activeSlottedParts.size(); ++i) {
        const Kiv_Part* part = activeSlottedParts[i].get();
        if (!part) {
            // The scan ends here for this update; the entries after it count at the next one.
            activeSlottedParts.erase(activeSlottedParts.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        if (part->type == Kiv_PartType::Transformer && part->isTransformerActive)
            multiplier_ += TransformerWeight(part->partLevel);
        else if (part->type == Kiv_PartType::Lamp && part->canEmit) totalIncome += part->currentIncomeRate;
    }

    float sum = 0;
    float reciprocals = 0;
    int samples = 0;
    for (float t : shotTimes) {
        // A path that is not moving has no interval; it cannot stand for infinitely many shots.
        if (!(t > 0) || !std::isfinite(t)) continue;
        sum += t;
        reciprocals += 1.0f / t;
        ++samples;
    }
    shotTimes.clear();
    if (samples == 0) {
        averageIncomePerSecond = 0;
        return;
    }
    Debug::Log("Sum of times - " + NumberFormat::Plain(sum));
    Debug::Log("Sum of reciprocals - " + NumberFormat::Plain(reciprocals));
    float raw = (1 + multiplier_) * reciprocals * static_cast<float>(totalIncome);
    if (!std::isfinite(raw)) raw = totalIncome > 0 ? kDisplayLimit : 0.0f;
    averageIncomePerSecond = Mathf::Round(raw * 10.0f) / 10.0f;
}

void IncomeRateCalculator::ShowIncome() {
    UIController* ui = UIController::Instance.get();
    if (!ui || !ui->incomeRateTxt) return;
    // Clamped before the cast because converting a float outside the int range is undefined. The
    // cast drops the fraction, so 15.9 shows as 15.
    const float shown = std::clamp(averageIncomePerSecond, 0.0f, kDisplayLimit);
    ui->incomeRateTxt->text = "$" + UIController::FormatAmount(static_cast<int>(shown)) + "/s";
}

Routine IncomeRateCalculator::_IncomePerSecond() {
    ShowIncome();
    co_await WaitForSeconds(kUpdateInterval);
    while (true) {
        UpdateIncome();
        ShowIncome();
        co_await WaitForSeconds(kUpdateInterval);
    }
}

void IncomeRateCalculator::Inspect(Inspector& in) {
    in.Field("activeSlottedParts", activeSlottedParts);
    in.Field("shotTimes", shotTimes);
    in.Field("OnCollectShotTimes", OnCollectShotTimes.GetListenerCount());
}
