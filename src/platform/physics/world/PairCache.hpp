#pragma once
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

// Bullet's hashed pair cache, plus a list of partners per proxy, so that taking one collider out
// of the world visits its own pairs instead of every pair in the world. Each collision object's
// user pointer holds its Links (objects without one are handled the usual, slower way).
class PairCache final : public btHashedOverlappingPairCache {
public:
    using Links = std::vector<btBroadphaseProxy*>;
    // Around the broadphase's update of one moved proxy: it reports every proxy it now
    // overlaps, mostly partners it already has, which its short list of partners finds more
    // cheaply than the hash table.
    void BeginMove(btBroadphaseProxy* proxy);
    void EndMove() { moving_ = nullptr; }

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    static Links* LinksOf(btBroadphaseProxy* proxy);

    btBroadphaseProxy* moving_ = nullptr;
    const Links* movingLinks_ = nullptr;
};
