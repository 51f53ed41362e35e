#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

// Walks its object straight across the ground plane (x and z) to a destination, keeping its
// height: up to `speed`, speeding up and braking by `acceleration`, turning to face where it
// goes at `angularSpeed`. The battlefield is open ground, so no path search is needed. An agent
// that is disabled, or on an inactive object, does not move and takes no destination.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          // world units per second, at most
    float acceleration = 8;      // world units per second², up and down
    float angularSpeed = 120;    // degrees per second
    float stoppingDistance = 0;  // arrives this far (on the ground) from the destination
    bool autoBraking = true;     // slows down so as to stop at the destination, not overshoot it
    bool updateRotation = true;
    bool updatePosition = true;  // false: the agent steers but leaves the transform alone
    bool isStopped = false;      // holds the agent where it is, keeping its path
    float baseOffset = 0;        // height of the transform above the ground the agent walks on
    float radius = 0.5f;
    float height = 2;

    // False, with an error line, on an agent that is not active and enabled.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    Vector3 velocity() const { return velocity_; }
    Vector3 nextPosition() const { return position_; }
    // Ground distance to the destination; 0 when no destination was set.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    bool isOnNavMesh() const { return isActiveAndEnabled(); }
    // Puts the agent at `position` at once, dropping its path.
    bool Warp(Vector3 position);
    void ResetPath();

    // One step of `deltaTime` seconds; the navigation system calls it each frame.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    Vector3 destination_;
    Vector3 velocity_;
    Vector3 position_;  // the simulated position; the transform's while updatePosition
    bool hasPath_ = false;
    bool hasDestination_ = false;
};
