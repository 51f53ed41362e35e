#pragma once
#include "platform/render/Mesh.hpp"

// Builds the geometry of the built-in shapes (sizes in PrimitiveType.hpp).
class PrimitiveMeshes {
public:
    static Mesh Build(PrimitiveType type);
};
