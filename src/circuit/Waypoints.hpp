#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// Sends `numberOfObjects` copies of a template once along a closed track of waypoints, evenly
// spaced, all at the component's speed, forever. Starts by itself.
class Waypoints : public MonoBehaviour {
public:
    std::vector<Ref<GameObject>> waypoints;  // corners of the closed track, in travel order
    float speed = 1;                         // world units per second, shared by every copy
    Ref<GameObject> objectPrefab;
    int numberOfObjects = 5;

private:
    std::vector<Ref<GameObject>> objects;  // the copies, in spawn order

public:
    Waypoints() = default;
    // A copy starts its own copies; the original's stay with it.
    Waypoints(const Waypoints& other);

    void Start() override;
    void Inspect(Inspector& in) override;

    const std::vector<Ref<GameObject>>& copies() const { return objects; }

private:
    float GetTotalDistance() const;
    Vector3 GetPositionAtDistance(float distance) const;
    Routine SpawnObjects();
    Routine MoveObject(Ref<GameObject> obj, float initialDistance);
};
