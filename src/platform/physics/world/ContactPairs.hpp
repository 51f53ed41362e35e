#pragma once
#include <vector>

#include "platform/physics/world/TouchTracker.hpp"

class BulletScene;
struct WorldTables;

// The solid pairs touching now, from Bullet's contact manifolds: a dynamic body's contact names
// the compound child that touched, which is mapped back to its collider.
class ContactPairs {
public:
    ContactPairs(const WorldTables& tables, const BulletScene& bullet) : tables_(tables), bullet_(bullet) {}

    // Keyed by the colliders' serials.
    void Collect(std::vector<TouchTracker::Pair>& out) const;

private:
    const WorldTables& tables_;
    const BulletScene& bullet_;
};
