/*
 * Switches on the root of each area up to the battle's current one, and looks again every frame so
 * that a newly reached area needs no event. It never hides anything, so later areas must be
 * inactive from the start.
 */
#include "content/flow/AreaStager.hpp"

#include "battle/Zun_BattleController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

void AreaStager::Start() { Stage(); }
void AreaStager::Update() { Stage(); }

void AreaStager::Stage() {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    // With no battle, index 0 opens just the first area.
    const int current = battle ? battle->GetCurrentAreaIndex() : 0;
    for (int i = 0; i < static_cast<int>(areaRoots.size()); ++i) {
        GameObject* root = areaRoots[i].get();
        // An area once reached stays in play; its fallen towers are gone by themselves.
        if (root && i <= current && !root->activeSelf()) root->SetActive(true);
    }
}

void AreaStager::Inspect(Inspector& in) { in.Field("areas", static_cast<int>(areaRoots.size())); }
