#pragma once
#include <string>

#include "platform/ui/Graphic.hpp"

// A sprite (by name) or a plain colour block filling the object's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;  // empty: a plain block of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1, the shown share of a Filled image (progress bars)
    bool preserveAspect = false;

    void Inspect(Inspector& in) override;
};
