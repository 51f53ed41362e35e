/*
 * Watches the base's health from frame to frame, and the first drop before any boost brings up the
 * banner. From then on LateUpdate only times the banner and takes it down.
 */
#include "content/flow/BoostLesson.hpp"

#include "battle/Zun_BattleController.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/time/Time.hpp"
#include "progress/GameController.hpp"

void BoostLesson::Show(bool shown) {
    if (GameObject* b = banner.get(); b && b->activeSelf() != shown) b->SetActive(shown);
}

void BoostLesson::LateUpdate() {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    const GameController* gc = GameController::Instance.get();
    // The tutorial teaches its own lessons; a player past the first levels knows this one.
    if (!battle || !gc || Kiv_TutorialController::Instance || gc->progressedLevels > lastLessonLevel) return;
    const int hp = battle->GetHp();
    // hp_ starts at -1, so the first reading is never a hit; a rise in health just moves the
    // baseline.
    const bool hit = hp_ >= 0 && hp < hp_;
    hp_ = hp;
    // This sticks, and is read before the lesson is considered, so one early boost rules the
    // banner out.
    if (Time::timeScale() > 1.01f) boosted_ = true;
    if (!taught_) {
        if (!hit || boosted_ || !battle->isLevelActive) return;
        taught_ = true;
        shown_ = 0;
        Show(true);
        return;
    }
    // Unscaled time keeps showSeconds in real seconds even while the game is sped up.
    shown_ += Time::unscaledDeltaTime();
    // This runs every frame after the lesson; Show ignores a banner already in the wanted state.
    if (boosted_ || shown_ >= showSeconds || !battle->isLevelActive) Show(false);
}

void BoostLesson::Inspect(Inspector& in) {
    in.Field("banner", banner);
    in.Field("lastLessonLevel", lastLessonLevel);
    in.Field("showSeconds", showSeconds);
    in.Field("boosted", boosted_);
    in.Field("taught", taught_);
}
