#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class Component;
class GameObject;
class Kiv_Part;
class ParticleSystem;
class TextLabel;

// A socket holding at most one part, in the circuit or on a battle strip. Locked until bought;
// once unlocked it takes the first part released inside its trigger volume.
class Kiv_Slot : public MonoBehaviour {
public:
    // The battle half plugs in here, so that sockets need nothing of it to build or to run
    // without it. Each hook may be left unset: the step it serves is then skipped.
    struct BattleHooks {
        // The strip among the socket's parents, or none (`Zun_StripController`).
        Component* (*findStrip)(const Kiv_Slot& socket) = nullptr;
        // The strip's `UpdateStripSlots()`.
        void (*updateStripSlots)(Component& strip) = nullptr;
        // `Zun_BattleController.Instance.StartBattle()` when the battle controller exists.
        void (*startBattle)() = nullptr;
    };
    static BattleHooks battleHooks;

private:
    Ref<Component> stripController;  // found on creation; none off the strips
public:
    bool isUnlocked = false;
    Ref<GameObject> lockedTile;
    Ref<GameObject> unlockedTile;

private:
    bool canSlot = false;  // a part other than the held one may be slotted
public:
    bool slotted = false;
    Ref<Kiv_Part> partInRange;
    Ref<Kiv_Part> slottedPart;
    int cost = 1500;
    Ref<TextLabel> priceTxt;
    Ref<ParticleSystem> onSlotFX;

    static constexpr float kRestoreDockDelay = 1.0f;

    Kiv_Slot() = default;
    Kiv_Slot(const Kiv_Slot&) = default;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnMouseDown() override;
    void Inspect(Inspector& in) override;

    void ToggleSlotStatus();
    void RemoveAttachedItem(Kiv_Part* part);
    void ReplaceAttachedItem(Kiv_Part* oldPart, Kiv_Part* newPart);
    void SlotPart(Kiv_Part* part);
    // The part was let go over this socket, as its position at the release shows: the socket
    // takes it in this frame's update, as if its trigger had heard it come in. That record can
    // be a physics step old at a quick flick, and the drop would otherwise be lost.
    void TakeReleased(Kiv_Part* part);

    // Nothing in the game calls these two; they are public so that a scene event or an
    // animation can. `shot` is the shot's component.
    void SparkSlotFX();
    Routine _HitTransformer(Ref<Component> shot);


private:
    void UpdateSlot();
    void HandleBuyUnlock();
    void RefreshStrip();
};
