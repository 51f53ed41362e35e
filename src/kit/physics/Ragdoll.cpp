/*
 * Both public switches go through SetLimp, which flips bodies and colliders together, and Start
 * uses it to begin with the ragdoll off.
 */
#include "kit/physics/Ragdoll.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

void Ragdoll::Start() { DeactivateRagdoll(); }

void Ragdoll::ActivateRagdoll() { SetLimp(true); }

void Ragdoll::DeactivateRagdoll() { SetLimp(false); }

void Ragdoll::SetLimp(bool limp) {
    if (!root) return;
    // Limp bodies are handed to the physics and their colliders become solid. The parts are
    // gathered at each switch, so ones added under root later are included.
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) body->isKinematic = !limp;
    for (Collider* collider : root->GetComponentsInChildren<Collider>()) collider->isTrigger = !limp;
}

void Ragdoll::Inspect(Inspector& in) { in.Field("root", root); }
