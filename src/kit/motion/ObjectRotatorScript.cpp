/*
 * Awake looks for a body once, and each physics step then chooses between torque and direct
 * rotation by whether that body exists.
 */
#include "kit/motion/ObjectRotatorScript.hpp"

#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "progress/GameController.hpp"

void ObjectRotatorScript::Awake() { rb = GetComponent<Rigidbody>(); }

void ObjectRotatorScript::FixedUpdate() {
    if (Rigidbody* body = rb.get()) {
        // Normalising makes the torque's strength depend on turnRate alone; a dir of nearly zero
        // length gives no torque.
        const Vector3 axis = dir.magnitude() > 0.00001f ? dir.normalized() : Vector3::zero();
        body->AddTorque(axis * turnRate, ForceMode::Force);
        return;
    }
    const Collider* collider = GetComponentInChildren<Collider>();
    // Without a collider the pivot is the object's own position, so it turns in place.
    const Vector3 pivot = collider ? collider->bounds().center : transform()->position();
    transform()->RotateAround(pivot, dir, turnRate);
}

void ObjectRotatorScript::Inspect(Inspector& in) {
    in.Field("turnRate", turnRate);
    in.Field("dir", dir);
}
