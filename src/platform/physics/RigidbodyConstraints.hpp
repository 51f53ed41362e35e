#pragma once

// Axes a body may not move along or turn about, as bit flags: Rigidbody::constraints is an int
// (`RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY`). Wrapped in a
// struct so the short names stay out of the global scope.
struct RigidbodyConstraints {
    enum Flags : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};
