#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Sets the main texture offset of every material of the renderer on its object to the frame's
// scaled step times `scrollX` and `scrollY`, afresh each frame.
class TextureOffsetter : public MonoBehaviour {
public:
    TextureOffsetter() = default;
    TextureOffsetter(const TextureOffsetter&) = default;

    float scrollX = 0;
    float scrollY = 0;

    void Update() override;
    void Inspect(Inspector& in) override;
};
