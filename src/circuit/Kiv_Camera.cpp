/*
 * Records the object's world position once, in Awake, for startPosition() to return.
 */
#include "circuit/Kiv_Camera.hpp"

#include "platform/core/Transform.hpp"

void Kiv_Camera::Awake() { initPosition = transform()->position(); }
