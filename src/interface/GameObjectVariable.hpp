/*
 * Keeps one scene object reference, empty until set, in a shared asset.
 */
#pragma once
#include "interface/SharedAsset.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

class GameObjectVariable : public SharedAsset {
public:
    Ref<GameObject> Value;
};
