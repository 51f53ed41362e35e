#pragma once
#include <limits>

// How far one cloth vertex may leave the place the mesh gives it: 0 pins it there, the largest
// float leaves it free. The collision distance is kept for scenes that set it.
struct ClothSkinningCoefficient {
    float maxDistance = std::numeric_limits<float>::max();
    float collisionSphereDistance = 0;
};
