#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Animator;
class GameObject;
class Kiv_ElectricShot;
class Kiv_Slot;

// A closed track of waypoints along which electric shots circle. An emitter path sits below a
// circuit socket and, while its electricity is on, keeps `numberOfObjects` shots on its track,
// bobbing the socket's battery at every spawn. A junction path is a side loop: every shot of an
// allowed path that enters its trigger volume spawns a shot on the loop, owned by that path.
//
// The circuit switches a path with `ToggleElectricity` and sets its level with
// `UpdateElectricity` (speed, shot count and shot colour follow the level); `travelTimePerShot`
// is the time between two of its shots.
class Kiv_ElectricPath : public MonoBehaviour {
public:
    enum class ElectricPathType : std::int32_t { Emitter = 0, Junction = 1 };

    ElectricPathType type = ElectricPathType::Emitter;
    std::vector<Ref<GameObject>> waypoints;        // corners of the closed track, in travel order
    float speed = 1;                               // world units per second given to new shots
    Ref<GameObject> objectPrefab;                  // the shot template (carries Kiv_ElectricShot)
    int numberOfObjects = 5;                       // shots the spawner keeps on the track
    std::vector<Ref<GameObject>> objects;          // the spawner's shots, owned
    std::vector<Ref<GameObject>> junctionObjects;  // shots junctions made from this path's shots, owned
    Coroutine _ObjectSpawner;
    Coroutine _MoveObjects;   // the mover started last
    bool hasStarted = false;  // electricity is on
    float speedBackup = 1;    // the unboosted speed
    Coroutine speedBoost;
    float currentMultiplier = 1;    // rate of the spawn timer; 2 while boosted
    float globalSpawnInterval = 2;  // seconds between spawns, set when spawning starts
    float travelTimePerShot = 0;    // track length ÷ speed ÷ numberOfObjects
    int powerLevel = 1;             // the level last given; colour and size of new shots
private:
    Ref<Kiv_ElectricPath> sourcePath;  // junction: the path whose shot spawned here last
public:
    std::vector<Ref<Kiv_ElectricPath>> allowedPaths;  // junction: paths whose shots spawn here
private:
    bool canSpawnAtJunction = false;  // flipped by ToggleJunctionSpawn; never consulted
public:
    Ref<Animator> junctionAnim;  // junction: bobs at every junction spawn

    static constexpr float kBoostDuration = 0.5f;
    static constexpr float kBoostFactor = 2.0f;
    static constexpr int kTopLevel = 10;  // the level from which speed and count stop rising

    Kiv_ElectricPath() = default;
    // A copy takes the configuration, not the running state: the shots and routines stay with
    // the original.
    Kiv_ElectricPath(const Kiv_ElectricPath& other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

    void ToggleElectricity(bool isActive);
    void UpdateElectricity(int value);
    void SpawnSingleObject();

    float TrackLength() const { return GetTotalDistance(); }
    Vector3 PointAt(float distance) const { return GetPositionAtDistance(distance); }
    Kiv_ElectricPath* source() const { return sourcePath.get(); }
    // The socket among the path's parents, or none.
    Kiv_Slot* socket() const;

    // The speed and shot count that a level gives.
    static float SpeedForLevel(int value);
    static int ShotsForLevel(int value);

private:
    void ActivateElectricity();
    void DeactivateElectricity();
    float GetTotalDistance() const;
    Vector3 GetPositionAtDistance(float distance) const;
    void SpawnJunctionObject(Kiv_ElectricPath* path, Kiv_ElectricShot* sourceShot);
    Routine SpawnObjects();
    Routine MoveObject(Ref<GameObject> obj, float initialDistance);
    Routine _Boost();
    void UpdateObjectSpeed();
    void BoostOnClick();
    void ToggleJunctionSpawn();
    bool CanSpawn() const;
    void DestroyShots();
    static void Prune(std::vector<Ref<GameObject>>& list);
};

using ElectricPathType = Kiv_ElectricPath::ElectricPathType;
