#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Animator;
class GameObject;
class GrabObjectToMove;
class Kiv_GridSlot;
class Kiv_Slot;
class Material;
class MeshRenderer;
class ParticleSystem;
class TextLabel;

// A part the player owns: a battery, a lamp or a transformer, with a level. It lies on a board
// cell or sits in a circuit socket; dropping it on a twin of the same kind and level merges the
// two into one part of the next level.
class Kiv_Part : public MonoBehaviour {
public:
    // Stored as its number in the circuit save file.
    enum class Kiv_PartType : std::int32_t { Soldier = 0, Lamp = 1, Transformer = 2 };

    Kiv_PartType type = Kiv_PartType::Soldier;
    int partLevel = 1;
    int partValue = 1;                   // follows the level; nothing depends on it
    int maxLevel = 10;                   // replaced on creation by the number of level models
    bool isUsed = false;                 // sits in a circuit socket (set by the sockets)
    Ref<Kiv_Slot> attachedCircuitSlot;   // the socket it was last docked into
    Ref<Kiv_GridSlot> attachedGridSlot;  // the board cell it belongs to
private:
    bool canMerge = false;  // armed: dragged over a twin
public:
    Ref<Kiv_Part> toMergePart;
    std::vector<Ref<GameObject>> mergeLevelMeshes;  // entry k shows level k + 1
    Ref<ParticleSystem> mergeFX;
    Ref<Animator> anim;
    Ref<TextLabel> levelTxt;
    Ref<GrabObjectToMove> movement;

private:
    Vector3 dockedPosition;  // local to the current parent
public:
    // Light and income.
    Ref<Animator> batteryAnim;
    std::vector<Ref<MeshRenderer>> lampBulbMesh;
    std::shared_ptr<Material> lampUnlitMat;  // shared assets, not scene objects
    std::shared_ptr<Material> lampLitMat;

private:
    Coroutine stopLamp;

public:
    bool canEmit = false;

private:
    Coroutine emitResetter;

public:
    bool isEmitting = false;
    bool isTransformerActive = false;

private:
    bool canGenerateIncome = false;
    int baseIncomeRate = 30;

public:
    int maxIncomeRate = 0;
    int currentIncomeRate = 0;
    Ref<GameObject> incomeFXHolder;
    Ref<TextLabel> incomeFXTxt;

private:
    Coroutine incomeLoop;

public:
    static constexpr float kDragHeight = 3.5f;  // a dragged part hovers this high
    static const Vector3 kDockedOffset;         // where a docked part rests under its holder

    Kiv_Part() = default;
    Kiv_Part(const Kiv_Part&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

    void SetCustomUpgradeLevel(int newLevel);
    void DockToSlot(Transform* slot, bool onCircuit);
    void RemovePart();
    void ResetPosition();
    void ResetDockedPosition();
    void TogglePart(bool isActive);

    // Light and income.
    static constexpr float kLitTime = 1.0f;         // one lighting keeps a lamp lit this long
    static constexpr float kIncomeInterval = 2.0f;  // seconds between payments while lit
    void SetIllumination(bool isEnabled);
    int CalculateIncomeRate() const;
    void BatteryBob();
    // Seconds a lamp of this level goes on counting as emitting after it goes dark.
    float RevokePeriod() const;

    bool armed() const { return canMerge; }
    // Whether `holder` may take this part in: in the frame of a release and the next, while the
    // holders' trigger records can still be a step old, only the one holder chosen where the part
    // was let go (Kiv_ReleaseHolder); any holder otherwise, as their records are then current.
    bool MayRestIn(const Component* holder) const;
    // The merge rule, in one place for the drop, the hints and the auto-player: another part of
    // the same kind and level, while this one can still go up a level. Whether `other` is still
    // alive (not binned this frame) is the caller's question.
    bool CanMergeWith(const Kiv_Part& other) const;

private:
    Ref<Component> releaseHolder;  // where the last release let the part rest
    int releaseFrame_ = -1;        // the frame of that release; -1 before any

    // `twin` can still take this part's merge now: alive, shown, and still its twin.
    bool IsMergePartner(const Kiv_Part* twin) const;
    void ShowLevel(int level);
    void ShowLevelText();
    void FindAnim();
    void Merge();
    void IncrementLevel();
    Routine _ResetPosition();

    // Light and income.
    void GenerateIncome();
    void SetBulbColor(const Material* source);
    Routine _GenerateIncome();
    Routine _StopLamp(float duration);
    Routine RevokeCanEmit();
};

using Kiv_PartType = Kiv_Part::Kiv_PartType;
