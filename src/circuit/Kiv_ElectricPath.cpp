/*
 * Keeps electric shots circling a closed waypoint track, at a speed and in a number set by the
 * power level. Switching on starts a spawner routine that fills the track one shot at a time, and
 * each shot gets its own mover routine that reads the speed stored in that shot. When a shot of an
 * allowed path enters a junction, the junction makes another shot on its own track but lists it
 * with the emitting path, so speed changes and switching off reach it from there. Level changes,
 * boosts and switching off share the current and the unboosted speed, so a new level must set both
 * before the restart.
 */
#include "circuit/Kiv_ElectricPath.hpp"

#include <algorithm>
#include <string>

#include "board/Kiv_Part.hpp"
#include "circuit/ClosedTrack.hpp"
#include "circuit/Kiv_CircuitManager.hpp"
#include "circuit/Kiv_ElectricShot.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Time.hpp"

Kiv_ElectricPath::Kiv_ElectricPath(const Kiv_ElectricPath& other)
    : MonoBehaviour(other),
      type(other.type),
      waypoints(other.waypoints),
      speed(other.speed),
      objectPrefab(other.objectPrefab),
      numberOfObjects(other.numberOfObjects),
      speedBackup(other.speedBackup),
      globalSpawnInterval(other.globalSpawnInterval),
      travelTimePerShot(other.travelTimePerShot),
      powerLevel(other.powerLevel),
      allowedPaths(other.allowedPaths),
      canSpawnAtJunction(other.canSpawnAtJunction),
      junctionAnim(other.junctionAnim) {}

// Also here and not only before the first frame tick: the circuit may switch a path on before
// then, and switching off falls back to this speed.
void Kiv_ElectricPath::Awake() { speedBackup = speed; }

void Kiv_ElectricPath::Start() {
    // Shots spawned by a switch-on before this first tick are this path's own and stay listed.
    if (!hasStarted) objects.clear();
    speedBackup = speed;
}

void Kiv_ElectricPath::Update() {
    if (type == ElectricPathType::Junction) {
        // Follows the source's speed live, boosts included. Shots already on the loop do not
        // depend on this: the source writes their speed itself through its junctionObjects.
        if (Kiv_ElectricPath* source = sourcePath.get(); source && speed != source->speed) speed = source->speed;
    }
    // A press on a screen control is that control's, not a tap on the floor.
    if (!hasStarted || !Input::GetWorldPressDown()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return;
    // Each running path casts its own ray for the same press, so one tap on the floor boosts all
    // of them, not just the nearest.
    if (hit.collider && hit.collider->CompareTag("Floor")) BoostOnClick();
}

void Kiv_ElectricPath::ToggleElectricity(bool isActive) {
    if (isActive) ActivateElectricity();
    else DeactivateElectricity();
}

// Rises evenly from 2 at level 1 to 8 at level 10; level 4 gives t = 3/9 and so a speed of 4.
// Levels outside 1 to 10 are clamped to the nearer end.
float Kiv_ElectricPath::SpeedForLevel(int value) {
    const float t = Mathf::Clamp01(static_cast<float>(value - 1) / 9.0f);
    return 2.0f + 6.0f * t;
}

// The cast drops the fraction, so the count rises in steps: level 5 gives 3.78 and so 3 shots,
// level 6 gives 4.22 and so 4, and level 10 reaches 6.
int Kiv_ElectricPath::ShotsForLevel(int value) {
    const float t = Mathf::Clamp01(static_cast<float>(value - 1) / 9.0f);
    return static_cast<int>(2.0f + 4.0f * t);
}

void Kiv_ElectricPath::UpdateElectricity(int value) {
    powerLevel = value;
    // Both speeds are set before the restart below: switching off copies speedBackup into speed,
    // which would otherwise bring the old level's speed back.
    speed = speedBackup = SpeedForLevel(value);
    numberOfObjects = ShotsForLevel(value);
    // A fresh start: every shot of the old level goes, and the new ones come from P0.
    ActivateElectricity();
    // The restart does not refresh travelTimePerShot; this call does.
    UpdateObjectSpeed();
}

// Also serves as a restart: a running path is switched off first, so two spawners never fill the
// same list.
void Kiv_ElectricPath::ActivateElectricity() {
    if (hasStarted) DeactivateElectricity();
    hasStarted = true;
    _ObjectSpawner = StartCoroutine(SpawnObjects());
}

void Kiv_ElectricPath::DeactivateElectricity() {
    if (!hasStarted) return;
    hasStarted = false;
    speed = speedBackup;
    currentMultiplier = 1;
    // A boost that runs on only puts the unboosted speed back when it ends.
    StopCoroutine(_MoveObjects);
    StopCoroutine(_ObjectSpawner);
    _MoveObjects = {};
    _ObjectSpawner = {};
    // Only the newest mover was stopped above. The movers of the other shots end by themselves
    // when they next run and find their object gone.
    DestroyShots();
}

void Kiv_ElectricPath::DestroyShots() {
    for (const Ref<GameObject>& shot : objects)
        if (shot) Object::Destroy(shot.get());
    objects.clear();
    // These shots circle on junction tracks but belong to this path, so they go when it is
    // switched off or destroyed.
    for (const Ref<GameObject>& shot : junctionObjects)
        if (shot) Object::Destroy(shot.get());
    junctionObjects.clear();
}

// The shots live at the scene root, not below the path: without this they would stay behind,
// frozen, when the path goes.
void Kiv_ElectricPath::OnDestroy() { DestroyShots(); }

float Kiv_ElectricPath::GetTotalDistance() const { return ClosedTrack::TotalDistance(waypoints); }

Vector3 Kiv_ElectricPath::GetPositionAtDistance(float distance) const {
    return ClosedTrack::PositionAtDistance(waypoints, distance);
}

Kiv_Slot* Kiv_ElectricPath::socket() const { return GetComponentInParent<Kiv_Slot>(true); }

void Kiv_ElectricPath::Prune(std::vector<Ref<GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<GameObject>& r) { return !r; }), list.end());
}

// Checked once, before the spawner's loop. SpawnSingleObject tests the template again because it
// can be called directly.
bool Kiv_ElectricPath::CanSpawn() const {
    const GameObject* prefab = objectPrefab.get();
    if (!prefab || !prefab->GetComponent<Kiv_ElectricShot>()) {
        Debug::LogError("Kiv_ElectricPath: " + gameObject()->Path() + " has no shot template");
        return false;
    }
    if (!ClosedTrack::IsUsable(waypoints)) {
        Debug::LogError("Kiv_ElectricPath: " + gameObject()->Path() +
                        " needs at least two waypoints and a track of some length");
        return false;
    }
    return true;
}

Routine Kiv_ElectricPath::SpawnObjects() {
    // A path that cannot place its shots evenly (no track, no shots, no speed) stays empty
    // rather than spawning every frame.
    if (!CanSpawn()) co_return;
    // Written as a negation so that a NaN speed is refused too; a zero in either value would make
    // the division below meaningless.
    if (numberOfObjects <= 0 || !(speed > 0)) {
        Debug::LogError("Kiv_ElectricPath: " + gameObject()->Path() + " has no shots to send (count " +
                        std::to_string(numberOfObjects) + ", speed " + std::to_string(speed) + ")");
        co_return;
    }
    // One lap's time shared among the shots: a track of 24 units at speed 2 with 2 shots gives 24
    // / (2 × 2) = 6 seconds, which puts the shots 12 units apart. The loop waits on this local
    // value, so a later write to globalSpawnInterval does not change the pace.
    const float interval = GetTotalDistance() / (speed * static_cast<float>(numberOfObjects));
    globalSpawnInterval = interval;
    while (true) {
        // A shot destroyed by anything else frees its place on the track.
        Prune(objects);
        if (static_cast<int>(objects.size()) < numberOfObjects) {
            SpawnSingleObject();
            float t = 0;
            while (t < interval) {
                // While boosted, the timer runs twice as fast, just as the shots do, so the
                // spacing holds: half a boosted second at speed 4 covers 2 units, the same as the
                // full second it counts for at speed 2.
                t += Time::deltaTime() * currentMultiplier;
                co_await WaitForNextFrame();
            }
        } else {
            co_await WaitForNextFrame();
        }
    }
}

// Adds a shot without looking at numberOfObjects; the limit is kept by the spawner's loop.
void Kiv_ElectricPath::SpawnSingleObject() {
    GameObject* prefab = objectPrefab.get();
    if (!prefab) {
        Debug::LogError("Kiv_ElectricPath: " + gameObject()->Path() + " has no shot template");
        return;
    }
    GameObject* copy = Object::Instantiate(prefab, ClosedTrack::Start(waypoints), Quaternion::identity());
    objects.push_back(copy);
    Kiv_Slot* holder = socket();
    if (Kiv_ElectricShot* shot = copy->GetComponent<Kiv_ElectricShot>()) {
        if (holder) shot->emittedSlot = holder;
        shot->electricPath = this;
        shot->speed = speed;
        const int shots = numberOfObjects + static_cast<int>(junctionObjects.size());
        // The time between neighbouring shots, counting those in junctionObjects too; 0 when there
        // is no count or speed to divide by.
        shot->travelTime = shots > 0 && speed > 0 ? GetTotalDistance() / speed / static_cast<float>(shots) : 0;
        shot->SetShotColor(powerLevel);
    }
    // The handle is overwritten at each spawn, but the earlier movers keep running.
    _MoveObjects = StartCoroutine(MoveObject(copy, 0));
    if (holder)
        if (Kiv_Part* battery = holder->slottedPart.get()) battery->BatteryBob();
}

// The reference is taken by value because the routine outlives the call that started it.
Routine Kiv_ElectricPath::MoveObject(Ref<GameObject> obj, float initialDistance) {
    float d = initialDistance;
    const Ref<Kiv_ElectricShot> shot = obj ? obj->GetComponent<Kiv_ElectricShot>() : nullptr;
    while (true) {
        GameObject* object = obj.get();
        // The shot may have been destroyed since the last frame; this is the routine's own way to
        // end.
        if (!object) co_return;
        // Read every frame: a speed written into the shot changes its motion at once.
        const Kiv_ElectricShot* pulse = shot.get();
        // A template without Kiv_ElectricShot still moves, at the path's speed.
        d += (pulse ? pulse->speed : speed) * Time::deltaTime();
        d = ClosedTrack::Wrap(d, GetTotalDistance());
        ClosedTrack::PlaceRider(object->transform(), GetPositionAtDistance(d));
        co_await WaitForNextFrame();
    }
}

void Kiv_ElectricPath::OnTriggerEnter(Collider* other) {
    if (type != ElectricPathType::Junction || !other->CompareTag("Shot")) return;
    Kiv_ElectricShot* shot = other->GetComponentInParent<Kiv_ElectricShot>();
    if (!shot) return;
    // A shot this junction made itself is removed when it enters the trigger, instead of spawning
    // another; otherwise the loop would feed on its own shots.
    if (shot->instantiatedPath == this) shot->Remove(shot->emittedSlot.get());
    else SpawnJunctionObject(shot->electricPath.get(), shot);
}

// Ignores shots whose owning path is missing or not in allowedPaths. A shot made by another
// junction counts as its emitting path's, since electricPath names that path.
void Kiv_ElectricPath::SpawnJunctionObject(Kiv_ElectricPath* path, Kiv_ElectricShot* sourceShot) {
    if (!path || std::find(allowedPaths.begin(), allowedPaths.end(), path) == allowedPaths.end()) return;
    GameObject* prefab = objectPrefab.get();
    if (!prefab) {
        Debug::LogError("Kiv_ElectricPath: " + gameObject()->Path() + " has no shot template");
        return;
    }
    // The latest source wins: with two allowed paths, Update follows the speed of whichever sent a
    // shot last.
    sourcePath = path;
    GameObject* copy = Object::Instantiate(prefab, ClosedTrack::Start(waypoints), Quaternion::identity());
    path->junctionObjects.push_back(copy);
    if (path->speed != speed) speed = path->speed;
    if (Kiv_ElectricShot* shot = copy->GetComponent<Kiv_ElectricShot>()) {
        if (Kiv_Slot* holder = path->socket()) shot->emittedSlot = holder;
        shot->electricPath = path;
        // The mark OnTriggerEnter uses to tell this loop's own shots from arriving ones.
        shot->instantiatedPath = this;
        shot->speed = speed;
        const int shots = numberOfObjects + static_cast<int>(junctionObjects.size());
        shot->travelTime = shots > 0 && speed > 0 ? GetTotalDistance() / speed / static_cast<float>(shots) : 0;
        // Taken from the source so that the new shot's colour matches the level of the path that
        // feeds it.
        powerLevel = path->powerLevel;
        shot->SetShotColor(powerLevel);
        // A boosted shot hands its boost on, with the same ampVal.
        if (sourceShot && sourceShot->isBoosted) shot->BoostSpeed(sourceShot->ampVal);
    }
    _MoveObjects = StartCoroutine(MoveObject(copy, 0));
    if (Animator* bob = junctionAnim.get()) bob->Play("Kiv_Junction_Bob", -1, 0);
}

// Movers read the speed from each shot, so a change to the path's speed reaches shots already
// under way only through this call.
void Kiv_ElectricPath::UpdateObjectSpeed() {
    for (const Ref<GameObject>& entry : objects)
        if (entry)
            if (Kiv_ElectricShot* shot = entry->GetComponent<Kiv_ElectricShot>()) shot->speed = speed;
    for (const Ref<GameObject>& entry : junctionObjects)
        if (entry)
            if (Kiv_ElectricShot* shot = entry->GetComponent<Kiv_ElectricShot>()) shot->speed = speed;
    travelTimePerShot = speed > 0 && numberOfObjects > 0
                            ? GetTotalDistance() / speed / static_cast<float>(numberOfObjects)
                            : 0;
}

void Kiv_ElectricPath::BoostOnClick() {
    // Restarting from the unboosted speed is what keeps boosts from stacking.
    StopCoroutine(speedBoost);
    currentMultiplier = 1;
    speed = speedBackup;
    speedBoost = StartCoroutine(_Boost());
    // Raised once per boosted path, so a single tap can invoke it several times.
    if (Kiv_CircuitManager* manager = Kiv_CircuitManager::Instance.get()) manager->OnBoosted.Invoke();
}

Routine Kiv_ElectricPath::_Boost() {
    currentMultiplier = kBoostFactor;
    speed *= kBoostFactor;
    UpdateObjectSpeed();
    float t = 0;
    while (t < kBoostDuration) {
        t += Time::deltaTime();
        co_await WaitForNextFrame();
    }
    // Restored from speedBackup rather than divided by the factor, because the level may change
    // during a boost: going from level 1 to level 10 midway sets both speeds to 8, and the boost
    // then ends at 8, not 4.
    speed = speedBackup;
    currentMultiplier = 1;
    UpdateObjectSpeed();
}

void Kiv_ElectricPath::ToggleJunctionSpawn() { canSpawnAtJunction = !canSpawnAtJunction; }

void Kiv_ElectricPath::Inspect(Inspector& in) {
    in.Field("type", type);
    in.Field("waypoints", waypoints);
    in.Field("speed", speed);
    in.Field("objectPrefab", objectPrefab);
    in.Field("numberOfObjects", numberOfObjects);
    in.Field("objects", objects);
    in.Field("junctionObjects", junctionObjects);
    in.Field("hasStarted", hasStarted);
    in.Field("speedBackup", speedBackup);
    in.Field("currentMultiplier", currentMultiplier);
    in.Field("globalSpawnInterval", globalSpawnInterval);
    in.Field("travelTimePerShot", travelTimePerShot);
    in.Field("powerLevel", powerLevel);
    in.Field("allowedPaths", allowedPaths);
    in.Field("junctionAnim", junctionAnim);
}
