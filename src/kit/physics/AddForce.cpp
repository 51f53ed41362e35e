/*
 * The body is looked up at each key press rather than kept, and holding the key down gives a
 * single impulse.
 */
#include "kit/physics/AddForce.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"

void AddForce::Update() {
    if (!Input::GetKeyDown(KeyCode::V)) return;
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(force, ForceMode::Impulse);
}

void AddForce::Inspect(Inspector& in) { in.Field("force", force); }
