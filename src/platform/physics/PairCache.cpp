#include "platform/physics/PairCache.hpp"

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

PairCache::Links& PairCache::LinksOf(btBroadphaseProxy* proxy) {
    return *static_cast<Links*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() != before) {
        LinksOf(a).push_back(b);
        LinksOf(b).push_back(a);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() != before) {
        Unlink(LinksOf(a), b);
        Unlink(LinksOf(b), a);
    }
    return info;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Links& links = LinksOf(proxy);
    while (!links.empty()) {
        btBroadphaseProxy* other = links.back();
        const int before = getNumOverlappingPairs();
        removeOverlappingPair(proxy, other, dispatcher);
        // A partner the cache no longer knows must not keep the loop going.
        if (getNumOverlappingPairs() == before) {
            links.pop_back();
            Unlink(LinksOf(other), proxy);
        }
    }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (btBroadphaseProxy* other : LinksOf(proxy))
        if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}
