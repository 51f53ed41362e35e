#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/physics2d/RigidbodyType2D.hpp"

class Physics2DSystem;

// A body on the world's xy plane. Each physics step moves its object by its velocity; there are
// no 2D collisions. The object's z is left alone.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    bool CanBeDisabled() const override { return false; }

    float gravityScale = 1.0f;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    Vector2 position() const;
    void SetPosition(Vector2 p);

    // One physics step of `step` seconds under `gravity`.
    void Step(float step, Vector2 gravity);

    void Inspect(Inspector& in) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 velocity_{0, 0};
    Physics2DSystem* system_ = nullptr;
    friend class Physics2DSystem;
};
