#pragma once
#include "interface/SharedAsset.hpp"

// The lane a lane-runner stands on; every load starts in the centre.
class ENUMLanes : public SharedAsset {
public:
    enum class Lanes { LEFT = 0, CENTER = 1, RIGHT = 2 };

    Lanes CurrentLane = Lanes::CENTER;

    void OnEnable() override { CurrentLane = Lanes::CENTER; }
};
