#pragma once
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

// Bullet's hashed pair cache, plus a list of partners per proxy, so that taking one collider out
// of the world visits its own pairs instead of every pair in the world. Each collision object's
// user pointer holds its Links (objects without one are handled the usual, slower way).
// The pairs the owner walks every step (the trigger pairs) are also kept in a dense list of
// their own, so the walk neither skips the other pairs nor reads the proxies.
class PairCache final : public btHashedOverlappingPairCache {
public:
    using Links = std::vector<btBroadphaseProxy*>;
    // What the walk needs of a pair, as the owner's `describe` wrote it.
    struct Watched {
        int a = -1;
        int b = -1;
        std::uint32_t kind = 0;
    };
    // Returns whether a new pair is to be watched, filling in its entry.
    using Describe = bool (*)(const btBroadphaseProxy* a, const btBroadphaseProxy* b, Watched& out);

    explicit PairCache(Describe describe) : describe_(describe) {}

    const std::vector<Watched>& watched() const { return watched_; }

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
    void Unwatch(std::size_t index);

    Describe describe_;
    btBroadphaseProxy* moving_ = nullptr;
    const Links* movingLinks_ = nullptr;
    // Bullet's pair holds its place in this list, plus one, in m_internalInfo1 (0: not watched);
    // trigger pairs get no collision algorithm, so nothing else uses that field.
    std::vector<Watched> watched_;
    std::vector<btBroadphaseProxy*> watchedProxies_;  // two per entry, to find the pair again
};
