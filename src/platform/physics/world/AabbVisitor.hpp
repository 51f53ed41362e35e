#pragma once
#include <btBulletDynamicsCommon.h>

#include <utility>

// Hands `fn` every collision object whose broadphase box overlaps a box.
template <class Fn>
struct AabbVisitor final : btBroadphaseAabbCallback {
    Fn fn;
    explicit AabbVisitor(Fn f) : fn(std::move(f)) {}
    bool process(const btBroadphaseProxy* proxy) override {
        fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
