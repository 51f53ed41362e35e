#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.hpp"

class btCollisionObject;
class BulletScene;
struct BodyProxy;
struct ColliderProxy;
struct WorldTables;

// The broadphase gets each collider's bounds grown by a margin, and ahead of a moving collider
// by as far as it goes in some steps at its last speed, and hears of a move only once the
// collider leaves them: a unit crossing the board updates the tree every few dozen steps, not
// every step. The exact tests reject the extra pairs cheaply. Boxes made together would outgrow
// their fat boxes together, so some of the oldest moving ones are refitted ahead of time: the
// refits of a step stay near the average rather than coming all in one step.
class FatBoxRefits {
public:
    FatBoxRefits(WorldTables& tables, BulletScene& bullet) : tables_(tables), bullet_(bullet) {}

    // A collider with an object of its own; `motion`: how far it moved since the last sync.
    void FitCollider(ColliderProxy& p, bool force, Vector3 motion = Vector3::zero());
    // A kinematic body's group: the box around its colliders.
    void FitGroup(BodyProxy& b, bool force);
    // At the end of a step: the early refits, and the step's count.
    void SpreadRefits();
    // How many fat boxes the last step handed to the broadphase, early ones included.
    int refitsLastStep() const { return refitsLastStep_; }

private:
    // Widens `fatMin`/`fatMax` around the bounds `lo`..`hi` (with room ahead of `motion`) and tells
    // the broadphase, unless the bounds still fit inside them; returns whether it told it.
    bool FitProxy(btCollisionObject* object, const Vector3& lo, const Vector3& hi, const Vector3& motion, bool force,
                  Vector3& fatMin, Vector3& fatMax);
    // A fat box just handed to the broadphase: a moving one joins the line of early refits.
    void NoteFit(int slot, bool group, std::uint32_t serial, const Vector3& motion, std::uint32_t& fitStep);

    WorldTables& tables_;
    BulletScene& bullet_;
    // The moving fat boxes in the order they were fitted, oldest first; an entry whose box has
    // been fitted again since (or is gone) is passed over.
    struct FitEntry {
        int slot;
        std::uint32_t serial;  // a collider's; 0 for a group
        std::uint32_t step;
    };
    std::vector<FitEntry> fitLine_;
    std::size_t fitLineHead_ = 0;
    std::uint32_t steps_ = 1;
    int fitsThisStep_ = 0;
    int refitsLastStep_ = 0;
    float fitRate_ = 0;  // refits per step, averaged over the last few dozen
};
