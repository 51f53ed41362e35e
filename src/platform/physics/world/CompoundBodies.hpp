#pragma once
#include "platform/math/Vector3.hpp"

class BulletScene;
class FatBoxRefits;
struct BodyProxy;
struct WorldTables;

// The Bullet objects of the rigidbodies: a dynamic body is a Bullet body whose compound shape
// has its solid colliders as children; all the colliders of a kinematic body with several share
// one object, its group, which the broadphase sees as one box.
class CompoundBodies {
public:
    CompoundBodies(WorldTables& tables, BulletScene& bullet, FatBoxRefits& refits)
        : tables_(tables), bullet_(bullet), refits_(refits) {}

    // A dynamic body's Bullet body, from its rigidbody's current settings (a kinematic one's
    // group is made once it has members).
    void Build(int body);
    // Everything Build and the rebuilds made; the colliders must have left the body first.
    void TearDown(int body);
    // A dynamic body's compound, or a kinematic body's group, from its members as they are.
    void RebuildCompound(int body);
    // The rigidbody's mass, drag, freezes and gravity, where they changed; `step` is the last step's length.
    void ApplySettings(BodyProxy& b, float step, Vector3 gravity);
    // The body to its transform's placement.
    void Teleport(BodyProxy& b);

private:
    void RebuildGroup(int body);
    void UpdateMass(BodyProxy& b);

    WorldTables& tables_;
    BulletScene& bullet_;
    FatBoxRefits& refits_;
};
