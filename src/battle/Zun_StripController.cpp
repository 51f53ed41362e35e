/*
 * Runs one lane: it restores and stores the unlocked sockets, fires soldier copies on a timer, and
 * turns enemies that reach the strip into damage to the battle. UpdateStripSlots is where these
 * meet: it runs after loading, when the cannon is switched on and when a socket asks through its
 * hook, and it passes the new sum on to the battle controller. ToggleStrip starts and stops the
 * firing routine, whose shots go through FireUnit.
 */
#include "battle/Zun_StripController.hpp"

#include "battle/UpgradeController.hpp"
#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/storage/PlayerPrefs.hpp"

namespace {
constexpr float kSlowestInterval = 1.0f;
constexpr float kIntervalRange = 0.8f;
constexpr float kScatter = 5.0f;

// Sockets look their strip up on creation, which may come before any strip or battle
// controller wakes; so the hooks are in place from program start.
const bool kHooksInstalled = (Zun_StripController::InstallSocketHooks(), true);
}  // namespace

void Zun_StripController::InstallSocketHooks() {
    Kiv_Slot::battleHooks.findStrip = [](const Kiv_Slot& socket) -> Component* {
        return socket.GetComponentInParent<Zun_StripController>(true);
    };
    Kiv_Slot::battleHooks.updateStripSlots = [](Component& strip) {
        // The hook hands over a plain Component, so anything that is not a strip is ignored.
        if (auto* lane = dynamic_cast<Zun_StripController*>(&strip)) lane->UpdateStripSlots();
    };
    Kiv_Slot::battleHooks.startBattle = [] {
        if (Zun_BattleController::Instance) Zun_BattleController::Instance->StartBattle();
    };
}

std::string Zun_StripController::SlotKey(int strip, int slotIndex) {
    return "Strip_" + std::to_string(strip) + "_slot_" + std::to_string(slotIndex);
}

// The upgrade fraction shortens the wait linearly: t = 0 gives 1 second, t = 0.5 gives 1 - 0.8 ×
// 0.5 = 0.6. Without an UpgradeController the slowest pace applies.
float Zun_StripController::FireInterval() {
    float t = 0.0f;
    if (UpgradeController* upgrades = UpgradeController::Instance.get())
        t = UpgradeController::LevelFraction(upgrades->GetUpgradeLevel(UpgradeType::FireRate),
                                             upgrades->MaxUpgradeLevel);
    return kSlowestInterval - kIntervalRange * t;
}

bool Zun_StripController::CanFire(const Kiv_Part* part) {
    return part && part->gameObject()->GetComponent<Zun_PlayerUnitController>() != nullptr;
}

void Zun_StripController::Awake() {
    (void)kHooksInstalled;
    InstallSocketHooks();
    if (cannonMesh) cannonAnim = cannonMesh->GetComponent<Animator>();
}

void Zun_StripController::Start() { LoadUnlockedSlots(); }

void Zun_StripController::LoadUnlockedSlots() {
    // Only the presence of a key counts, not its value. Loading never locks a socket, so one
    // already unlocked in the scene stays open without a key. Two strips with the same stripIndex
    // would share their keys.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (slots[i] && PlayerPrefs::HasKey(SlotKey(stripIndex, i))) slots[i]->isUnlocked = true;
    UpdateStripSlots();
}

void Zun_StripController::SaveUnlockedSlot(int slotIndex) {
    const std::string key = SlotKey(stripIndex, slotIndex);
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}

void Zun_StripController::UpdateStripSlots() {
    // The sum is built from zero on each call, so repeated calls do not pile up. Unlocked sockets
    // holding parts of level 2 and 3 give 5; a locked socket adds nothing.
    int sum = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        Kiv_Slot* slot = slots[i].get();
        if (!slot) continue;
        slot->ToggleSlotStatus();
        if (!slot->isUnlocked) continue;
        SaveUnlockedSlot(i);
        if (slot->slotted && slot->slottedPart) sum += slot->slottedPart->partLevel;
    }
    activeSlotCount = sum;
    if (Zun_BattleController::Instance) Zun_BattleController::Instance->UpdateActiveSlotsOnStrips();
}

void Zun_StripController::ToggleStrip(bool toggle) {
    // Set before the routine starts, because _SpawnUnits checks it first and would end at once.
    isActive = toggle;
    // One cannon per strip, on one beat: a second start keeps the cannon that already fires, as
    // a new one beside it would double the fire rate, and starting it over would fire a pass early.
    const bool firing = spawnUnitsCoroutine && !spawnUnitsCoroutine.await_ready();
    if (toggle && firing) {
        UpdateStripSlots();
        return;
    }
    if (spawnUnitsCoroutine) StopCoroutine(spawnUnitsCoroutine);
    // Emptying the handle lets a later ToggleStrip(true) see that nothing is firing.
    spawnUnitsCoroutine = {};
    if (!toggle) return;
    UpdateStripSlots();
    spawnUnitsCoroutine = StartCoroutine(_SpawnUnits());
}

Routine Zun_StripController::_SpawnUnits() {
    // Read once per run: a FireRate level gained while the cannon fires takes effect only when the
    // routine is started again.
    const float interval = FireInterval();
    if (!isActive) co_return;
    while (true) {
        // Sockets are read afresh at every step: a part docked during a pass fires from the
        // next socket visited.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Kiv_Slot* slot = slots[i].get();
            if (!slot || !slot->isUnlocked || !slot->slottedPart) continue;
            // A socket whose part cannot be fired costs no time, as the gap is waited only after a
            // real shot.
            if (!FireUnit(slot->slottedPart.get())) continue;
            co_await WaitForSeconds(kShotGap);
        }
        // The interval comes on top of the gaps: three shots with an interval of 1 second put 3 ×
        // 0.1 + 1 = 1.3 seconds between the starts of two passes. Waiting here even after a pass
        // without shots also keeps the loop from spinning forever.
        co_await WaitForSeconds(interval);
        if (!isActive) co_return;
    }
}

bool Zun_StripController::FireUnit(Kiv_Part* part) {
    if (!CanFire(part) || !spawnPoint) return false;
    // Only x and z of the random point are used, each shifting the unit by at most 5 either way: a
    // muzzle at x = 10 places units between 5 and 15.
    const Vector3 r = Random::insideUnitSphere();
    const Vector3 p = spawnPoint->transform()->position();
    const Vector3 heading = spawnPoint->transform()->forward();
    // The height is the muzzle's doubled, and the heading's components are taken as angles:
    // both as the lanes were tuned.
    const std::vector<const GameObject*> leftBehind = unitLeavesBehind ? unitLeavesBehind(*part->gameObject())
                                                                       : std::vector<const GameObject*>{};
    GameObject* copy = Object::InstantiateWithout(part->gameObject(), leftBehind,
                                                  Vector3(p.x + kScatter * r.x, p.y + p.y, p.z + kScatter * r.z),
                                                  Quaternion::Euler(heading.x, heading.y, heading.z));
    // Only the copy loses its part component; the original stays in the socket to be fired again.
    // The unit noted the part's level in its Awake, so it can do without the part.
    if (Kiv_Part* copiedPart = copy->GetComponent<Kiv_Part>()) Object::Destroy(copiedPart);
    Zun_PlayerUnitController* unit = copy->GetComponent<Zun_PlayerUnitController>();
    // CanFire has already made sure that the part's object carries a soldier, so the copy's unit
    // is used without a null check.
    unit->EnableMovement();
    if (Zun_BattleController::Instance) Zun_BattleController::Instance->OnAddUnit(unit);
    if (cannonAnim) cannonAnim->Play("Shoot", -1, 0.0f);
    return true;
}

void Zun_StripController::OnTriggerEnter(Collider* other) {
    if (!other->gameObject()->CompareTag("Enemy")) return;
    Zun_EnemyUnitController* enemy = other->gameObject()->GetComponent<Zun_EnemyUnitController>();
    if (!enemy) return;
    StartCoroutine(_TakeDamage(enemy));
}

Routine Zun_StripController::_TakeDamage(Ref<Zun_EnemyUnitController> enemy) {
    while (enemy && enemy->hp > 0) {
        // The battle is hit first, while the enemy's health is still whole: hp 3 costs 3, then the
        // enemy takes the same 3 and falls. The enemy is checked again in between, since the
        // battle's reaction may have removed it.
        if (Zun_BattleController::Instance) Zun_BattleController::Instance->TakeDamage(enemy->hp);
        if (enemy) enemy->TakeDamage(enemy->hp);
        co_await WaitForSeconds(kHitRepeat);
    }
}

void Zun_StripController::Inspect(Inspector& in) {
    in.Field("stripIndex", stripIndex);
    in.Field("slots", slots);
    in.Field("spawnPoint", spawnPoint);
    in.Field("isActive", isActive);
    in.Field("activeSlotCount", activeSlotCount);
    in.Field("cannonMesh", cannonMesh);
}
