#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Color.hpp"

// Gives the renderer on its object one of `colors`, picked at random when it starts.
class RandomColor : public MonoBehaviour {
public:
    RandomColor() = default;
    RandomColor(const RandomColor&) = default;

    std::vector<Color> colors;

    void Start() override;
    void Inspect(Inspector& in) override;
};
