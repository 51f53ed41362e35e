#include "platform/physics/world/PairCache.hpp"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace {
void Unlink(PairCache::Links& links, btBroadphaseProxy* other) {
    auto it = std::find(links.begin(), links.end(), other);
    if (it == links.end()) return;
    *it = links.back();
    links.pop_back();
}
}  // namespace

PairCache::Links* PairCache::LinksOf(btBroadphaseProxy* proxy) {
    return static_cast<Links*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

void PairCache::BeginMove(btBroadphaseProxy* proxy) {
    // Past a few dozen partners a walk of the list costs more than the table.
    constexpr std::size_t kShortList = 32;
    const Links* links = LinksOf(proxy);
    moving_ = links && links->size() <= kShortList ? proxy : nullptr;
    movingLinks_ = links;
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    if (moving_ && (a == moving_ || b == moving_)) {
        // The broadphase's update ignores what this returns: a known pair needs nothing more.
        const btBroadphaseProxy* other = a == moving_ ? b : a;
        for (const btBroadphaseProxy* known : *movingLinks_)
            if (known == other) return nullptr;
    }
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() != before) {
        if (Links* links = LinksOf(a)) links->push_back(b);
        if (Links* links = LinksOf(b)) links->push_back(a);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() != before) {
        if (Links* links = LinksOf(a)) Unlink(*links, b);
        if (Links* links = LinksOf(b)) Unlink(*links, a);
    }
    return info;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Links* links = LinksOf(proxy);
    // An object put in the world by other code keeps no list: the full walk finds its pairs.
    if (!links) return btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    while (!links->empty()) {
        btBroadphaseProxy* other = links->back();
        const int before = getNumOverlappingPairs();
        removeOverlappingPair(proxy, other, dispatcher);
        // A partner the cache no longer knows must not keep the loop going.
        if (getNumOverlappingPairs() == before) {
            links->pop_back();
            if (Links* theirs = LinksOf(other)) Unlink(*theirs, proxy);
        }
    }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Links* links = LinksOf(proxy);
    if (!links) return btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    for (btBroadphaseProxy* other : *links)
        if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}
