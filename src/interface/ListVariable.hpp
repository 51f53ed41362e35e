/*
 * Keeps a growable list of scene object references in a shared asset.
 */
#pragma once
#include <vector>

#include "interface/SharedAsset.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

class ListVariable : public SharedAsset {
public:
    std::vector<Ref<GameObject>> Notes;
};
