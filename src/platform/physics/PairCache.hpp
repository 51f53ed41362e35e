#pragma once
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

// Bullet's hashed pair cache, plus a list of partners per proxy, so that taking one collider out
// of the world visits its own pairs instead of every pair in the world. Each collision object's
// user pointer holds its Links (objects without one are handled the usual, slower way).
class PairCache final : public btHashedOverlappingPairCache {
public:
    using Links = std::vector<btBroadphaseProxy*>;

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    static Links* LinksOf(btBroadphaseProxy* proxy);
};
