#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

enum class LightType { Directional };

// The scene's sun: it shines along the object's forward axis.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    bool shadows = true;
    Color ambient = Color(0.4f, 0.4f, 0.45f, 1);  // added to every lit surface

    void Inspect(Inspector& in) override;
};
