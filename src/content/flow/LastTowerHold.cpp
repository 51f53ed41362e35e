#include "content/flow/LastTowerHold.hpp"

#include <algorithm>
#include <string>

#include "battle/HealthBarFill.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "content/flow/CircuitTour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/TextLabel.hpp"

void LastTowerHold::Hold() {
    const CircuitTour* shown = tour.get();
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    Zun_EnemyTower* last = nullptr;
    const bool touring = shown && shown->current() >= 0 && shown->current() < CircuitTour::kSteps;
    if (touring && battle && battle->isLevelActive &&
        battle->GetCurrentAreaIndex() + 1 >= static_cast<int>(battle->areas.size())) {
        int standing = 0;
        scene()->ForEachOfType<Zun_EnemyTower>([&](Zun_EnemyTower* tower) {
            if (tower->lifecycle().destroyRequested) return;
            ++standing;
            last = tower;
        });
        if (standing != 1) last = nullptr;
    }
    holding_ = last != nullptr;
    if (!last) return;
    // Nor may the level be lost under the tour: the tower sends no one from now on. The lesson's
    // last tower stays quiet after the tour too, or a player who has let enemies through while
    // learning would lose the tutorial to the waves the tour held back.
    if (last->IsActive()) last->DeactivateTower();
    // Half its health is more than a few soldiers striking in one step can take.
    const int floor = std::max(1, last->GetMaxHp() / 2);
    if (last->hp >= floor) return;
    last->hp = floor;
    HealthBarFill::Show(last->hpBarFill.get(), last->hp, last->GetMaxHp());
    if (last->hpText) last->hpText->text = std::to_string(last->hp);
}

void LastTowerHold::Inspect(Inspector& in) {
    in.Field("tour", tour);
    in.Field("holding", holding_);
}
