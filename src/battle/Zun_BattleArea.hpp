#pragma once
#include <vector>

#include "platform/core/Ref.hpp"

class Zun_EnemyTower;

// One area of a battle level: the towers fought there. A destroyed tower leaves the list.
struct Zun_BattleArea {
    std::vector<Ref<Zun_EnemyTower>> towers;
};
