#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class MeshRenderer;

// Keeps the player visible from this object (the camera): a platform between them that the
// player stands below is faded to alpha 0.3, and faded platforms turn opaque again when the view
// is clear. A player falling fast (vertical speed −5 or less) is not looked through.
class FadeObstructingObjects : public MonoBehaviour {
public:
    FadeObstructingObjects() = default;
    FadeObstructingObjects(const FadeObstructingObjects&) = default;

    void Start() override;
    void Update() override;

private:
    static void SetAlpha(MeshRenderer* renderer, float alpha);

    Ref<GameObject> player;
    std::vector<Ref<MeshRenderer>> changedMeshes;
};
