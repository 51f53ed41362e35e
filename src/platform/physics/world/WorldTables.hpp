#pragma once
#include <vector>

#include "platform/physics/world/BodyProxy.hpp"
#include "platform/physics/world/ColliderProxy.hpp"
#include "platform/physics/world/ColliderReceivers.hpp"
#include "platform/physics/world/HotCollider.hpp"

// The physics world's records, by slot, which all its pieces read: a collider's slot indexes
// `colliders`, `hot` and `who` alike; a body's indexes `bodies`.
struct WorldTables {
    std::vector<ColliderProxy> colliders;
    std::vector<HotCollider> hot;
    std::vector<ColliderReceivers> who;
    std::vector<BodyProxy> bodies;
    int dynamicCount = 0;
    bool posesStale = false;  // some solid's Bullet placement lags behind (see ColliderProxy::poseStale)
};
