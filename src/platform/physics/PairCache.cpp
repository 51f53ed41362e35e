/*
 * Keeps two side records in step with Bullet's hashed pair table: each object's list of partners
 * and the dense list of watched pairs. Adding and removing both compare the table's pair count
 * before and after the base call, so the records change only when the table did. Removing a whole
 * proxy then walks its partner list and sends each pair through the same single-pair removal.
 */
#include "platform/physics/PairCache.hpp"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace {
// Fills the gap with the last entry, so the order of partners is not kept; an absent partner is
// ignored.
void Unlink(PairCache::Links& links, btBroadphaseProxy* other) {
    auto it = std::find(links.begin(), links.end(), other);
    if (it == links.end()) return;
    *it = links.back();
    links.pop_back();
}

std::size_t PlaceOf(const btBroadphasePair& pair) { return reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1); }
void SetPlace(btBroadphasePair& pair, std::size_t place) {
    pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(place));
}
}  // namespace

// Relies on each proxy's client object being a btCollisionObject whose user pointer is either null
// or its Links.
PairCache::Links* PairCache::LinksOf(btBroadphaseProxy* proxy) {
    return static_cast<Links*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

void PairCache::BeginMove(btBroadphaseProxy* proxy) {
    // Past a few dozen partners a walk of the list costs more than the table.
    constexpr std::size_t kShortList = 32;
    const Links* links = LinksOf(proxy);
    // With 33 partners, or no list, this stays null and additions go straight to the hash table.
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
    // The base call may also return a pair that already existed, so only the count tells a new
    // one, which must be linked and described once.
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() != before) {
        if (Links* links = LinksOf(a)) links->push_back(b);
        if (Links* links = LinksOf(b)) links->push_back(a);
        Watched entry;
        // Bullet may store the two proxies in swapped order, so the pair's own order is used here
        // and matches the check made on removal.
        if (pair && describe_ && describe_(pair->m_pProxy0, pair->m_pProxy1, entry)) {
            watched_.push_back(entry);
            watchedProxies_.push_back(pair->m_pProxy0);
            watchedProxies_.push_back(pair->m_pProxy1);
            // Taken after the push, so the first entry gets place 1 and 0 stays free for
            // unwatched.
            SetPlace(*pair, watched_.size());
        }
    }
    return pair;
}

// Moves the last entry into the hole. With three entries, dropping index 0 copies entry 2 and its
// proxies 4 and 5 to the front, and that pair's place becomes 1.
void PairCache::Unwatch(std::size_t index) {
    const std::size_t last = watched_.size() - 1;
    if (index != last) {
        watched_[index] = watched_[last];
        watchedProxies_[2 * index] = watchedProxies_[2 * last];
        watchedProxies_[2 * index + 1] = watchedProxies_[2 * last + 1];
        // Looked up by its proxies because Bullet moves pairs within its array, so a kept pointer
        // would go stale.
        if (btBroadphasePair* moved = findPair(watchedProxies_[2 * index], watchedProxies_[2 * index + 1]))
            SetPlace(*moved, index + 1);
    }
    watched_.pop_back();
    watchedProxies_.resize(2 * last);
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
    std::size_t place = 0;
    if (!watched_.empty())
        if (const btBroadphasePair* pair = findPair(a, b)) {
            // Read before the base call, which takes the pair and this field out of the table.
            place = PlaceOf(*pair);
            // Only a place that names this very pair counts, should anything else write the field.
            if (place == 0 || place > watched_.size() || watchedProxies_[2 * place - 2] != pair->m_pProxy0 ||
                watchedProxies_[2 * place - 1] != pair->m_pProxy1)
                place = 0;
        }
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() != before) {
        if (Links* links = LinksOf(a)) Unlink(*links, b);
        if (Links* links = LinksOf(b)) Unlink(*links, a);
        if (place > 0) Unwatch(place - 1);
    }
    return info;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Links* links = LinksOf(proxy);
    // An object put in the world by other code keeps no list: the full walk finds its pairs.
    if (!links) return btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    // Each removal unlinks the partner from this very list, so the loop takes the back entry anew
    // instead of iterating.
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
    // Cleaning frees a pair's algorithm but keeps the pair, so the list does not change during the
    // walk.
    for (btBroadphaseProxy* other : *links)
        if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}
