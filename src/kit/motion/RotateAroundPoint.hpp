#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// Circles its object about `point`: `turnRate` degrees about `dir` every frame, whatever the
// frame's length.
class RotateAroundPoint : public MonoBehaviour {
public:
    RotateAroundPoint() = default;
    RotateAroundPoint(const RotateAroundPoint&) = default;

    float turnRate = 1;
    Vector3 dir{0, 1, 0};
    Ref<GameObject> point;

    void Update() override;
    void Inspect(Inspector& in) override;
};
