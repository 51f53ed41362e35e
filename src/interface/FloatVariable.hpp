/*
 * Keeps one float, 0 until set, in an asset that outlives scenes.
 */
#pragma once
#include "interface/SharedAsset.hpp"

class FloatVariable : public SharedAsset {
public:
    float Value = 0;
};
