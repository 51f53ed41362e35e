#pragma once
#include "platform/math/Vector3.hpp"

class Collider;
class Rigidbody;
class Transform;

// One hit of a physics query. The collider pointer is valid only within the frame of the query.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};
