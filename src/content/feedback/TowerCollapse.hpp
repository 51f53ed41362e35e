#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// A tower that falls does not just vanish: where it stood, its keep sinks into the ground and
// squashes while its merlons tumble outwards, and then the rubble goes. Only a look; the fight
// has already counted the tower as fallen.
class TowerCollapse : public MonoBehaviour {
public:
    // Leaves the rubble of a tower standing at `at` (world point on the floor).
    static GameObject* Play(Vector3 at);

    float duration = 0.9f;  // seconds of game time

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    struct Piece {
        Ref<GameObject> object;
        Vector3 start, velocity;
        Vector3 scale;
    };
    std::vector<Piece> pieces_;
    float t_ = 0;
};
