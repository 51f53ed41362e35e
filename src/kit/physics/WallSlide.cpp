/*
 * Each physics step casts a sphere ahead of the object and moves it straight forward, or sideways
 * while the cast hits something.
 */
#include "kit/physics/WallSlide.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/time/Time.hpp"

void WallSlide::Start() { rb = GetComponent<Rigidbody>(); }

void WallSlide::FixedUpdate() {
    Transform* t = transform();
    const Vector3 position = t->position();
    Vector3 direction = t->forward();
    RaycastHit hit;
    if (Physics::SphereCast(position, sphereRadius, t->forward(), hit, checkDistance)) {
        direction = t->right();
        // A positive dot product puts the hit point on the right, so the move goes left; a hit
        // dead ahead gives 0 and goes right.
        if (Vector3::Dot(hit.point - position, t->right()) > 0) direction = -direction;
        direction = direction.normalized();
    }
    const Vector3 next = position + direction * moveSpeed * Time::fixedDeltaTime();
    // Without a body of its own the object still moves, by its transform.
    if (rb) rb->MovePosition(next);
    else t->SetPosition(next);
}

void WallSlide::Inspect(Inspector& in) {
    in.Field("moveSpeed", moveSpeed);
    in.Field("checkDistance", checkDistance);
    in.Field("sphereRadius", sphereRadius);
}
