#pragma once
#include <string>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// Makes its object trail another one on the chosen world axes, after every frame tick.
class FollowScript : public MonoBehaviour {
public:
    bool XAxis = false;
    bool YAxis = false;
    bool ZAxis = false;
    Ref<GameObject> FollowingObject;
    std::string objTag = "Iron";  // when nothing is set: the first child of the object with this tag
    float XOffset = 0;
    float YOffset = 0;
    float ZOffset = 0;
    float dampening = 0;  // smoothing time in seconds

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    Vector3 velocity;  // shared by the three axes
};
