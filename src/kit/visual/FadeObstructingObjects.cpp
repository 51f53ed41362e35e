/*
 * Each frame casts a ray from this object towards the player and walks through the hits: a
 * platform can have its mesh faded, while a hit on something else turns the remembered meshes
 * opaque. Start finds the player by tag and empties the list of meshes that Update then fills and
 * reads.
 */
#include "kit/visual/FadeObstructingObjects.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
constexpr float kFadedAlpha = 0.3f;
constexpr float kFallingSpeed = -5.0f;
}  // namespace

void FadeObstructingObjects::Start() {
    player = GameObject::FindWithTag("Player");
    changedMeshes.clear();
}

// Reads the colour back first, so only its alpha changes.
void FadeObstructingObjects::SetAlpha(MeshRenderer* renderer, float alpha) {
    Material* material = renderer->material();
    Color color = material->GetColor("_BaseColor");
    color.a = alpha;
    material->SetColor("_BaseColor", color);
}

void FadeObstructingObjects::Update() {
    GameObject* target = player.get();
    if (!target) return;
    const Vector3 from = transform()->position();
    const Vector3 towards = target->transform()->position() - from;
    // With no distance between the two there is no direction to cast along.
    if (towards.sqrMagnitude() == 0) return;
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Ray(from, towards));
    for (const RaycastHit& hit : hits) {
        GameObject* object = hit.collider->gameObject();
        if (object->CompareTag("Platform")) {
            const Rigidbody* body = target->GetComponent<Rigidbody>();
            // A player without a Rigidbody counts as not falling, so platforms still fade for it.
            const float verticalSpeed = body ? body->velocity().y : 0.0f;
            if (target->transform()->position().y < hit.collider->bounds().max().y && verticalSpeed > kFallingSpeed) {
                if (MeshRenderer* renderer = object->GetComponent<MeshRenderer>()) {
                    SetAlpha(renderer, kFadedAlpha);
                    const bool known = std::any_of(changedMeshes.begin(), changedMeshes.end(),
                                                   [renderer](const Ref<MeshRenderer>& r) { return r == renderer; });
                    // One entry per mesh, or the list would grow with each frame the platform
                    // stays in the way.
                    if (!known) changedMeshes.emplace_back(renderer);
                }
                break;
            }
        } else {
            for (const Ref<MeshRenderer>& renderer : changedMeshes)
                if (renderer) SetAlpha(renderer.get(), 1.0f);
        }
        if (object == target) break;
    }
}
