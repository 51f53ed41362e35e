#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/physics/world/BoundsSweep.hpp"
#include "platform/physics/world/TouchTracker.hpp"

struct WorldTables;

// Finds the trigger pairs touching now: a sweep over every collider's bounds (Bullet pairs only
// solids), then the exact test of each pair with a trigger on one side and a body on at least
// one, never one body with itself.
class TriggerSweep {
public:
    explicit TriggerSweep(const WorldTables& tables) : tables_(tables) {}

    // A collider joined the world at sweep place `place` (see Collect).
    void Joined(int place, bool trigger) {
        joined_.push_back(place);
        if (trigger) ++attachedTriggers_;
    }
    void Left(bool trigger) {
        if (trigger) --attachedTriggers_;
    }

    // The pairs touching now, keyed by the colliders' serials.
    void Collect(std::vector<TouchTracker::Pair>& out);

private:
    // A collider as the pair test reads it: a group's colliders lie in a row.
    struct Member {
        Vector3 center, extents;
        std::uint32_t serial;
        int slot;
        std::uint32_t tag;
        bool last;  // of its group's row
    };
    // Whether two colliders' pair is a trigger pair touching now.
    bool Touching(const Vector3& ca, const Vector3& ea, std::uint32_t ta, int sa, const Vector3& cb, const Vector3& eb,
                  std::uint32_t tb, int sb) const;

    const WorldTables& tables_;
    BoundsSweep sweep_;
    std::vector<Member> groupMembers_;
    // The sweep's places that may have gained a box since its last refresh (colliders attached).
    std::vector<int> joined_;
    bool looksEverywhere_ = true;
    int attachedTriggers_ = 0;
};
