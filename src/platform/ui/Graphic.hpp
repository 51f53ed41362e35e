#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

// Something the overlay draws in its object's rectangle. A graphic that is a ray-cast target
// catches presses, so what lies under it (controls behind, the world) does not get them.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Inspect(Inspector& in) override;
};
