/*
 * Turns the description structs into world objects. Object is the base that creates and places an
 * object, and Mesh, Label, Effect and HealthBar call it to make a child, while Box and Body add
 * their component straight to the object they are given. Label and Effect also accept a null
 * parent and then make a root object; Mesh and HealthBar need a real one.
 */
#include "content/scenes/WorldKit.hpp"

#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/TextLabel.hpp"

GameObject* WorldKit::Object(const ObjectDesc& desc) {
    GameObject* object = GameObject::Create(desc.name, desc.parent);
    Transform* t = object->transform();
    t->SetLocalPosition(desc.position);
    t->SetLocalEulerAngles(desc.euler);
    t->SetLocalScale(desc.scale);
    object->layer = desc.layer;
    object->SetTag(desc.tag);
    if (!desc.active) object->SetActive(false);
    return object;
}

// The child takes the object's layer as it is now; a later change of the object's layer is not
// copied here.
MeshRenderer* WorldKit::Mesh(GameObject* object, const MeshDesc& desc) {
    // Meshes never take presses or ray casts of their own; the object's collider does.
    GameObject* child = Object({.name = desc.name,
                                .parent = object->transform(),
                                .position = desc.position,
                                .euler = desc.euler,
                                .scale = desc.scale,
                                .layer = object->layer});
    MeshRenderer* renderer = Primitives::AddMesh(child, desc.shape, desc.color);
    renderer->castShadows = desc.shadows;
    return renderer;
}

BoxCollider* WorldKit::Box(GameObject* object, const BoxColliderDesc& desc) {
    auto* box = object->AddComponent<BoxCollider>();
    box->size = desc.size;
    box->center = desc.center;
    box->isTrigger = desc.isTrigger;
    return box;
}

Rigidbody* WorldKit::Body(GameObject* object, const BodyDesc& desc) {
    auto* body = object->AddComponent<Rigidbody>();
    body->isKinematic = desc.isKinematic;
    body->useGravity = desc.useGravity;
    body->constraints = desc.constraints;
    return body;
}

TextLabel* WorldKit::Label(GameObject* parent, const LabelDesc& desc) {
    // Turned 90 degrees about x, so the text lies flat along the ground plane unless faceCamera
    // turns it.
    GameObject* object = Object({.name = desc.name,
                                 .parent = parent ? parent->transform() : nullptr,
                                 .position = desc.position,
                                 .euler = {90, 0, 0}});
    auto* label = object->AddComponent<TextLabel>(desc.text);
    label->fontSize = desc.fontSize;
    label->color = desc.color;
    label->faceCamera = desc.faceCamera;
    label->bold = desc.bold;
    label->sortingOrder = 10;
    return label;
}

ParticleSystem* WorldKit::Effect(GameObject* parent, const EffectDesc& desc) {
    GameObject* object = Object(
        {.name = desc.name, .parent = parent ? parent->transform() : nullptr, .position = desc.position});
    auto* fx = object->AddComponent<ParticleSystem>();
    // Nothing is emitted until the caller plays the effect. With a rate of zero all particles come
    // from the burst, and the duration equals one particle's lifetime.
    fx->playOnAwake = false;
    fx->duration = desc.lifetime;
    fx->startLifetime = desc.lifetime;
    fx->startColor = desc.color;
    fx->startSpeed = desc.speed;
    fx->startSize = desc.size;
    fx->burstCount = desc.burst;
    fx->rateOverTime = 0;
    return fx;
}

GameObject* WorldKit::HealthBar(GameObject* parent, Vector3 position, float worldLength, Color fill) {
    // The whole bar is scaled evenly to reach the asked length: for a worldLength of 7.5 the unit
    // is 0.5, and 15 units at 0.5 give 7.5 again.
    const float unit = worldLength / 15.0f;  // the fill spans 15 of its parent's units when full
    GameObject* bar = Object(
        {.name = "HpBar", .parent = parent->transform(), .position = position, .scale = {unit, unit, unit}});
    // Slightly longer than the full fill, 15.6 against 15, which leaves a rim of 0.3 at each end.
    // Its top at y -0.05 stays below the fill's top at 0.4, so the fill shows over it.
    Mesh(bar, {.shape = PrimitiveType::Box,
               .color = Color(0.12f, 0.12f, 0.14f, 1),
               .position = {0, -0.3f, 0},
               .scale = {15.6f, 0.5f, 2.2f},
               .name = "Back",
               .shadows = false});
    // Scale 3 here times the 5-unit mesh gives the full 15. At half health the scale is 1.5 and x
    // is -3.75, so the bar runs from -7.5 to 0 and its left end has not moved.
    GameObject* fillObject = Object({.name = "Fill", .parent = bar->transform(), .scale = {3, 1, 1}});
    Mesh(fillObject,
         {.shape = PrimitiveType::Box, .color = fill, .scale = {5, 0.8f, 1.6f}, .name = "Bar", .shadows = false});
    return fillObject;
}
