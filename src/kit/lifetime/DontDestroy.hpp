#pragma once
#include "platform/core/MonoBehaviour.hpp"

// Keeps its object through scene loads.
class DontDestroy : public MonoBehaviour {
public:
    DontDestroy() = default;
    DontDestroy(const DontDestroy&) = default;

    void Awake() override;
};
