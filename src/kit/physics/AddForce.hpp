#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Vector3.hpp"

// A testing aid: the key V gives the body on this object the impulse `force`.
class AddForce : public MonoBehaviour {
public:
    AddForce() = default;
    AddForce(const AddForce&) = default;

    Vector3 force;

    void Update() override;
    void Inspect(Inspector& in) override;
};
