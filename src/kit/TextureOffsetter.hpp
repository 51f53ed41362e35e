#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Scrolls the main texture of every material of the renderer on its object by `scrollX` and
// `scrollY` texture widths per second of game time.
class TextureOffsetter : public MonoBehaviour {
public:
    TextureOffsetter() = default;
    TextureOffsetter(const TextureOffsetter&) = default;

    float scrollX = 0;
    float scrollY = 0;

    void Update() override;
    void Inspect(Inspector& in) override;
};
