#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

class BoxCollider;
class GameObject;
class Kiv_ElectricPath;
class Kiv_Slot;
class SpriteRenderer;

// One pulse of electricity circling an electric path's track. The path that spawned it moves
// it and owns it; the shot knows its owner, the junction that made it (if any), its speed, its
// power level (colour and size) and an optional boost of its own.
class Kiv_ElectricShot : public MonoBehaviour {
public:
    Ref<GameObject> mesh;                    // the visible child; its sprite takes the shot colour
    Ref<Kiv_Slot> emittedSlot;               // the owning path's socket; none off the sockets
    Ref<Kiv_ElectricPath> electricPath;      // the owner: its objects or junctionObjects list it
    Ref<Kiv_ElectricPath> instantiatedPath;  // the junction that made it; none for spawner shots
    Ref<BoxCollider> col;
    bool hasLooped = false;  // the first removal request naming its socket came
    float speed = 0;         // world units per second, read by the mover every frame
    float ampVal = 1;        // factor of its own boost
    float travelTime = 0;    // seconds between shots of the spawning path; informative
    bool isBoosted = false;

private:
    float speedBeforeBoost = 0;
    int arrowLevel = 1;  // power level last shown
public:
    std::vector<Color> shotColors;  // entry i − 1 for power level i

    static constexpr float kEnableColliderDelay = 1.0f;

    Kiv_ElectricShot() = default;
    Kiv_ElectricShot(const Kiv_ElectricShot&) = default;

    void OnTriggerEnter(Collider* other) override;
    void Inspect(Inspector& in) override;

    // The first request naming the shot's own socket only marks it as looped; any later one,
    // or one naming another socket, takes it off its owner's list and destroys it.
    void Remove(Kiv_Slot* _slot);
    void SetShotColor(int level);
    void BoostSpeed(float _ampVal);
    void RemoveBoost();
    void UpdateSpeed(float _speed);
    void ToggleMesh(bool isActive, Kiv_Slot* slot);
    // Nothing in the game starts this; public so that the scene can.
    Routine _EnableCollider();

    int level() const { return arrowLevel; }
    // The colour the shot shows now, black while boosted.
    Color shownColor() const;
    SpriteRenderer* sprite() const;

private:
    Color LevelColor(int level) const;
    void Paint(Color color);
};
