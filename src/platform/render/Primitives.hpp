#pragma once
#include "platform/math/Color.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PrimitiveType.hpp"

class GameObject;

// Makes an object drawable as a built-in shape. Colliders are physics's business.
class Primitives {
public:
    // Adds (or reuses) a MeshFilter with the shared shape and a MeshRenderer with a new material
    // of that base colour, named after the object.
    static MeshRenderer* AddMesh(GameObject* object, PrimitiveType type, Color color = Color::white());
};
