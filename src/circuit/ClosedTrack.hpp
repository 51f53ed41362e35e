#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;
class Transform;

// The closed polyline P0 → P1 → … → Pn−1 → P0 through the world positions of a list of
// waypoints, with distances measured along it from P0. Shared by the electric paths and the
// waypoint mover. Positions are read afresh at every call, so moving a waypoint bends the track
// at once; a waypoint that has gone is left out of the track.
struct ClosedTrack {
    // The length, closing segment included.
    static float TotalDistance(const std::vector<Ref<GameObject>>& waypoints);
    // The point `distance` along the track; P0 past the end.
    static Vector3 PositionAtDistance(const std::vector<Ref<GameObject>>& waypoints, float distance);
    // The world position of the first waypoint that is still there, or the origin.
    static Vector3 Start(const std::vector<Ref<GameObject>>& waypoints);
    // Brings a distance that ran past the end back onto the track. A shot that has gone round
    // lands where it would have after subtracting whole laps, without looping lap by lap.
    static float Wrap(float distance, float length);
    // At least two waypoints and a positive length: anything less has nowhere to send a shot.
    static bool IsUsable(const std::vector<Ref<GameObject>>& waypoints);
    // Moves a rider to `target`, facing the way it travels (kept when it did not move).
    static void PlaceRider(Transform* rider, const Vector3& target);
};
