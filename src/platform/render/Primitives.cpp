/*
 * Fits an object with a filter, a shape and a renderer, reusing components already there but
 * replacing their mesh and material.
 */
#include "platform/render/Primitives.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"

MeshRenderer* Primitives::AddMesh(GameObject* object, PrimitiveType type, Color color) {
    VL_ASSERT(object != nullptr, "AddMesh needs an object");
    MeshFilter* filter = object->GetComponent<MeshFilter>();
    if (!filter) filter = object->AddComponent<MeshFilter>();
    filter->mesh = Mesh::Primitive(type);
    MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
    if (!renderer) renderer = object->AddComponent<MeshRenderer>();
    // The material is new on each call, so recolouring it leaves other objects of the same shape
    // alone.
    renderer->SetSharedMaterial(Material::Create(object->name, color));
    return renderer;
}
