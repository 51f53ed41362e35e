/*
 * OnEnable fixes the number of stars from the battle's health and puts them all out; Update then
 * lights them by its own clock and animates each one's landing. Opening the panel again replays
 * the whole sequence.
 */
#include "content/feedback/WinStars.hpp"

#include <algorithm>

#include "battle/Zun_BattleController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/time/Time.hpp"

int WinStars::Earned(int hp, int maxHp) {
    // Without this, 0 of 0 would pass both tests below and earn three stars.
    if (maxHp <= 0) return 1;
    // Of 100, 100 gives 3, 50 gives 2 and 49 gives 1. Doubling hp avoids rounding an odd maximum:
    // 2 of 5 is below half.
    return 1 + (2 * hp >= maxHp ? 1 : 0) + (hp >= maxHp ? 1 : 0);
}

void WinStars::OnEnable() {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    earned_ = battle ? Earned(battle->GetHp(), battle->GetCurrentMaxHp()) : 1;
    shown_ = 0;
    t_ = 0;
    for (const Ref<GameObject>& star : lit)
        if (star) star->SetActive(false);
}

void WinStars::Update() {
    t_ += Time::unscaledDeltaTime();
    const int count = std::min(earned_, static_cast<int>(lit.size()));
    // A loop, so one long frame can light several stars. By default they are due at 0.5, 0.85 and
    // 1.2 seconds.
    while (shown_ < count && t_ >= firstDelay + between * static_cast<float>(shown_)) {
        if (GameObject* star = lit[shown_].get()) star->SetActive(true);
        ++shown_;
    }
    for (int i = 0; i < shown_; ++i) {
        GameObject* star = lit[i].get();
        if (!star) continue;
        const float since = t_ - firstDelay - between * static_cast<float>(i);
        const float u = std::clamp(since / popSeconds, 0.0f, 1.0f);
        // Runs from 1.6 at u = 0 through 1.15 at u = 0.5 to 1 at the end.
        const float scale = 1.6f - 0.6f * u * (2 - u);  // lands quickly, settles softly
        star->transform()->SetLocalScale(Vector3::one() * scale);
    }
}

void WinStars::Inspect(Inspector& in) {
    in.Field("lit", lit);
    in.Field("earned", earned_);
    in.Field("shown", shown_);
}
