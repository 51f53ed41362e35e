#pragma once
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace bullet {
// Kept in each collision object's second user index, and with its body's slot (plus one) above
// them in its broadphase proxy's filter group, whose mask holds the object's slot: the pair
// filter and the pair walk read only the proxies. Bullet's own group test is replaced by the
// filter, so the two fields are free.
// A kinematic body's group carries kTrigger when any of its colliders is a trigger, and kNoSolid
// when none is solid.
enum ObjectFlags : int {
    kTrigger = 1,
    kHasBody = 2,
    kDynamic = 4,
    kCompound = 8,
    kHollow = 16,
    kGroup = 32,
    kNoSolid = 64
};
constexpr int kFlagBits = 8;
inline int ProxyGroup(int flags, int body) { return flags | ((body + 1) << kFlagBits); }
inline int FlagsOf(const btBroadphaseProxy* p) { return p->m_collisionFilterGroup & ((1 << kFlagBits) - 1); }
inline int BodyOf(const btBroadphaseProxy* p) { return (p->m_collisionFilterGroup >> kFlagBits) - 1; }

// A group's shape holds its solids only.
inline bool HasSolid(int flags) {
    if (flags & kGroup) return !(flags & kNoSolid);
    return !(flags & (kTrigger | kHollow));
}
}  // namespace bullet
