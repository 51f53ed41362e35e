/*
 * Walks Bullet's contact points after a step and turns both sides of each into a collider slot,
 * appending the pair to the caller's list. The list is not cleared, and two colliders that touch
 * at four points are appended four times.
 */
#include "platform/physics/world/ContactPairs.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/world/BulletScene.hpp"
#include "platform/physics/world/ObjectFlags.hpp"
#include "platform/physics/world/WorldTables.hpp"

namespace {
// Bullet keeps points whose surfaces have drifted slightly apart; a gap of 0.005 still counts as
// touching, one of 0.02 does not.
constexpr float kContactDistance = 0.01f;
}  // namespace

void ContactPairs::Collect(std::vector<TouchTracker::Pair>& out) const {
    if (tables_.dynamicCount == 0) return;
    auto slotOf = [this](const btCollisionObject* object, int child) {
        // A lone collider's object holds its own slot here, a compound holds its body's.
        if (!(object->getUserIndex2() & bullet::kCompound)) return object->getUserIndex();
        const int body = object->getUserIndex();
        const auto& members = tables_.bodies[static_cast<std::size_t>(body)].solids;
        if (members.empty()) return -1;
        // A child index outside the list falls back to the first solid.
        const int slot = child >= 0 && child < static_cast<int>(members.size()) ? members[child] : members.front();
        // A child that left the body since the step (a receiver may take it out) counts no more.
        const ColliderProxy& p = tables_.colliders[static_cast<std::size_t>(slot)];
        return p.collider && p.inCompound && p.body == body ? slot : -1;
    };
    btCollisionDispatcher* dispatcher = bullet_.dispatcher();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            if (point.getDistance() > kContactDistance) continue;
            const int sa = slotOf(m->getBody0(), point.m_index0);
            const int sb = slotOf(m->getBody1(), point.m_index1);
            if (sa < 0 || sb < 0 || sa == sb) continue;
            out.push_back(TouchTracker::MakePair(sa, tables_.colliders[sa].serial, sb, tables_.colliders[sb].serial));
        }
    }
}
