#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// Switches the bodies under `root` between following their animation (kinematic, colliders as
// triggers) and falling as a ragdoll. Starts switched off.
class Ragdoll : public MonoBehaviour {
public:
    Ragdoll() = default;
    Ragdoll(const Ragdoll&) = default;

    Ref<GameObject> root;

    void ActivateRagdoll();
    void DeactivateRagdoll();

    void Start() override;
    void Inspect(Inspector& in) override;

private:
    void SetLimp(bool limp);
};
