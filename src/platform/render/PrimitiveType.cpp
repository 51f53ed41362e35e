/*
 * Gives each shape its display name, which PrimitiveMeshes::Build also uses as the mesh name.
 */
#include "platform/render/PrimitiveType.hpp"

const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return "Box";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
        case PrimitiveType::Custom: return "Custom";
    }
    // Reached just by a value that is none of the enumerators.
    return "Custom";
}
