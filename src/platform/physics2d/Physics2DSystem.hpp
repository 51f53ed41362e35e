#pragma once
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/time/EngineSystem.hpp"

class Rigidbody2D;

// Steps the enabled 2D bodies once per physics step, in the order they were enabled.
class Physics2DSystem : public EngineSystem {
public:
    Physics2DSystem() = default;
    ~Physics2DSystem() override;
    Physics2DSystem(const Physics2DSystem&) = delete;
    Physics2DSystem& operator=(const Physics2DSystem&) = delete;

    // The current engine's system, or none when it runs without one.
    static Physics2DSystem* Find();

    Vector2 gravity{0.0f, -9.81f};

    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void FixedStep(float step) override;

private:
    std::vector<Rigidbody2D*> bodies_;
};
