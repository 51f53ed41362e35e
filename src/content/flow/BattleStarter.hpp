#pragma once
#include "platform/core/MonoBehaviour.hpp"

// A level entered with soldiers already in the lanes (restored from the save) would otherwise
// wait for a docking to wake its towers, while those soldiers crash into towers that never
// fight back. When the start screen is dismissed with a soldier in a lane, the battle starts.
class BattleStarter : public MonoBehaviour {
public:
    BattleStarter() = default;
    BattleStarter(const BattleStarter&) = default;

    void Start() override;

private:
    static bool SoldierInALane();
};
