#pragma once
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Animator;
class GameObject;
class Kiv_Part;
class Kiv_Slot;
class Zun_EnemyUnitController;

// One lane of the player's side: a row of sockets and a cannon that, while the battle runs,
// fires a soldier copy of every part held by an unlocked socket, pass after pass. It remembers
// the sockets the player bought, across levels, in the key-value store.
class Zun_StripController : public MonoBehaviour {
public:
    static constexpr float kShotGap = 0.1f;    // seconds between two units of one pass
    static constexpr float kHitRepeat = 0.5f;  // seconds between two hits of one enemy

    int stripIndex = 1;
    std::vector<Ref<Kiv_Slot>> slots;  // firing order; socket i is stored under index i
    Ref<GameObject> spawnPoint;        // the muzzle: where units appear, and their heading
    bool isActive = true;
    int activeSlotCount = 0;  // levels of the soldiers held by unlocked sockets
private:
    Coroutine spawnUnitsCoroutine;

public:
    Ref<GameObject> cannonMesh;

private:
    Ref<Animator> cannonAnim;

public:
    Zun_StripController() = default;
    Zun_StripController(const Zun_StripController&) = default;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void Inspect(Inspector& in) override;

    void UpdateStripSlots();
    void ToggleStrip(bool toggle);

    // The stored key of socket `slotIndex` of strip `strip`: "Strip_1_slot_0".
    static std::string SlotKey(int strip, int slotIndex);
    // Seconds between two passes of the cannon at the current FireRate level.
    static float FireInterval();
    // Only a part whose object carries a soldier unit can be fired; lamps and transformers
    // held by a strip's socket stay in the socket and add nothing to the lane.
    static bool CanFire(const Kiv_Part* part);
    // What of a part's object its fired copy need not copy, because the soldier throws it away
    // as it starts (the look is the content's business); none when unset.
    using LeftBehindFn = std::vector<const GameObject*> (*)(const GameObject& part);
    static inline LeftBehindFn unitLeavesBehind = nullptr;
    // Plugs the strips and the battle into the sockets (their strip, its recount, the start of
    // the battle at the first docking). Idempotent.
    static void InstallSocketHooks();

private:
    void SaveUnlockedSlot(int slotIndex);
    void LoadUnlockedSlots();
    bool FireUnit(Kiv_Part* part);
    Routine _SpawnUnits();
    Routine _TakeDamage(Ref<Zun_EnemyUnitController> enemy);
};
