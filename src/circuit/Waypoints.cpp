/*
 * Spawns copies of a template at the start of a closed track and keeps them going round it. One
 * coroutine releases the copies at equal time intervals, and each copy then gets a coroutine of
 * its own that advances a distance and places the copy there every frame.
 */
#include "circuit/Waypoints.hpp"

#include <string>

#include "circuit/ClosedTrack.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Time.hpp"

// `objects` is left out on purpose, so the new component does not list copies it never spawned.
Waypoints::Waypoints(const Waypoints& other)
    : MonoBehaviour(other),
      waypoints(other.waypoints),
      speed(other.speed),
      objectPrefab(other.objectPrefab),
      numberOfObjects(other.numberOfObjects) {}

void Waypoints::Start() {
    objects.clear();
    StartCoroutine(SpawnObjects());
}

float Waypoints::GetTotalDistance() const { return ClosedTrack::TotalDistance(waypoints); }

Vector3 Waypoints::GetPositionAtDistance(float distance) const {
    return ClosedTrack::PositionAtDistance(waypoints, distance);
}

Routine Waypoints::SpawnObjects() {
    GameObject* prefab = objectPrefab.get();
    // Without a track, a template or a speed the copies could not be spread evenly.
    if (!prefab || !ClosedTrack::IsUsable(waypoints) || numberOfObjects <= 0 || !(speed > 0)) {
        // Writing the speed test as `!(speed > 0)` also turns away NaN, which `speed <= 0` would
        // let through.
        Debug::LogError("Waypoints: " + gameObject()->Path() +
                        " needs a template, two waypoints, a track of some length, copies and a speed");
        co_return;
    }
    // One lap's time shared among the copies: a track of 20 units at speed 2 with 5 copies gives 2
    // seconds, which puts them 4 units apart.
    const float interval = GetTotalDistance() / (speed * static_cast<float>(numberOfObjects));
    for (int i = 0; i < numberOfObjects; ++i) {
        // Read afresh: the template may have gone while the routine waited.
        prefab = objectPrefab.get();
        if (!prefab) co_return;
        GameObject* copy = Object::Instantiate(prefab, ClosedTrack::Start(waypoints), Quaternion::identity());
        objects.push_back(copy);
        StartCoroutine(MoveObject(copy, 0));
        // No wait after the last copy, as nothing follows it.
        if (i + 1 < numberOfObjects) co_await WaitForSeconds(interval);
    }
}

// Ends by itself once the copy is destroyed.
Routine Waypoints::MoveObject(Ref<GameObject> obj, float initialDistance) {
    float d = initialDistance;
    while (true) {
        GameObject* object = obj.get();
        if (!object) co_return;
        // Speed and track length are read every frame, so changes to either take effect at once;
        // wrapping keeps `d` within one lap.
        d = ClosedTrack::Wrap(d + speed * Time::deltaTime(), GetTotalDistance());
        ClosedTrack::PlaceRider(object->transform(), GetPositionAtDistance(d));
        co_await WaitForNextFrame();
    }
}

void Waypoints::Inspect(Inspector& in) {
    in.Field("waypoints", waypoints);
    in.Field("speed", speed);
    in.Field("objectPrefab", objectPrefab);
    in.Field("numberOfObjects", numberOfObjects);
}
