#pragma once
#include <unordered_map>

#include "platform/math/Matrix4x4.hpp"

class GameObject;

// For one frame: what the animators at or above an object do to its drawing (nested animators
// add up). Cached per object, so a model of many renderers asks its animator once.
class MotionLookup {
public:
    struct Result {
        bool moved = false;
        Matrix4x4 matrix;  // world to moved world
        float alpha = 1;
    };

    void Clear() { cache_.clear(); }
    const Result& For(const GameObject* object);

private:
    std::unordered_map<const GameObject*, Result> cache_;
};
