#pragma once
#include <btBulletDynamicsCommon.h>

#include <utility>

#include "platform/math/Vector3.hpp"

// Hands `fn` every collision object whose broadphase box a ray (or a box swept along it) meets.
template <class Fn>
struct RayVisitor final : btBroadphaseRayCallback {
    Fn fn;
    explicit RayVisitor(Fn f, Vector3 dir, float length) : fn(std::move(f)) {
        const float d[3] = {dir.x, dir.y, dir.z};
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
