#pragma once
#include <string>
#include <vector>

#include "interface/SharedAsset.hpp"

// A shared list of animations; our animators have named states rather than clip objects, so
// each entry names the state to play.
class AnimationArray : public SharedAsset {
public:
    std::vector<std::string> Clips;
};
