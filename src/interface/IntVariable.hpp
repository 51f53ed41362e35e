/*
 * Keeps one whole number, 0 until set, for components to share.
 */
#pragma once
#include "interface/SharedAsset.hpp"

class IntVariable : public SharedAsset {
public:
    int Value = 0;
};
