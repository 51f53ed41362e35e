#pragma once
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/render/Renderer.hpp"

// A flat textured rectangle on the object's xy plane, tinted by `color` (its own tint, not a
// material property).
class SpriteRenderer : public Renderer {
public:
    Color color = Color::white();
    std::string sprite;             // image asset name; empty draws a plain rectangle
    Vector2 size = Vector2::one();  // world units before the object's scale
    bool flipX = false;
    bool flipY = false;
    bool faceCamera = false;  // turned to face the main camera (health bars), scale kept

    void Inspect(Inspector& in) override;

protected:
    Bounds LocalBounds() const override;
};
