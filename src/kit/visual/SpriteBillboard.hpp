#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Keeps its object facing the main camera, upright.
class SpriteBillboard : public MonoBehaviour {
public:
    SpriteBillboard() = default;
    SpriteBillboard(const SpriteBillboard&) = default;

    void Update() override;
};
