/*
 * Start looks the body up once, and each Update then hands it the velocity or, without one, steps
 * the transform by frame time.
 */
#include "battle/AutoMove.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/time/Time.hpp"

void AutoMove::Start() { rb = GetComponent<Rigidbody>(); }

void AutoMove::Update() {
    if (rb) {
        rb->SetVelocity(direction);
        return;
    }
    transform()->Translate(direction * Time::deltaTime());
}

void AutoMove::Inspect(Inspector& in) { in.Field("direction", direction); }
