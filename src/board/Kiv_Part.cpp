#include "board/Kiv_Part.hpp"

#include <algorithm>
#include <string>

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_ReleaseHolder.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/UIController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/Time.hpp"

const Vector3 Kiv_Part::kDockedOffset{0.0f, 1.5f, 0.0f};

namespace {
constexpr int kTutorialMergeBlock = 4;
}

void Kiv_Part::Awake() {
    movement = GetComponent<GrabObjectToMove>();
    // Kept in the parent's space, as the return after a release uses it; for a part at the root
    // this is its world position.
    dockedPosition = transform()->localPosition();
    maxLevel = static_cast<int>(mergeLevelMeshes.size());
    FindAnim();
}

void Kiv_Part::Start() { dockedPosition = transform()->localPosition(); }

void Kiv_Part::Update() {
    // A twin hidden with its lane between two areas sends no exit, yet it has left the part: the
    // part is armed again only by a twin it touches when it shows.
    if (canMerge && !IsMergePartner(toMergePart.get())) canMerge = false;
    if (!Input::GetMouseButtonUp(0)) return;
    if (canMerge) Merge();
    // Every part takes this test on every release: whatever holds it now decides where it lands.
    if ((transform()->localPosition() - dockedPosition).sqrMagnitude() >= 1e-10f) StartCoroutine(_ResetPosition());
}

void Kiv_Part::LateUpdate() {
    if (!movement || !movement->isDragged) return;
    Vector3 p = transform()->position();
    p.y = kDragHeight;
    transform()->SetPosition(p);
}

bool Kiv_Part::CanMergeWith(const Kiv_Part& other) const {
    return &other != this && other.type == type && other.partLevel == partLevel && partLevel < maxLevel;
}

bool Kiv_Part::IsMergePartner(const Kiv_Part* twin) const {
    // Gone (bin, restore), hidden (its lane between two areas) or changed since it armed the merge:
    // merging then would raise a level for nothing, or put the part out of the player's sight.
    return twin && !twin->gameObject()->destroyRequested() && twin->gameObject()->activeInHierarchy() &&
           CanMergeWith(*twin);
}

void Kiv_Part::OnTriggerStay(Collider* other) {
    if (canMerge || !movement || !movement->isDragged) return;
    Kiv_Part* part = other->gameObject()->GetComponent<Kiv_Part>();
    if (!part || !CanMergeWith(*part)) return;
    canMerge = true;
    toMergePart = part;
}

void Kiv_Part::OnTriggerExit(Collider* other) {
    if (!movement || !movement->isDragged) return;
    Kiv_Part* part = other->gameObject()->GetComponent<Kiv_Part>();
    // Leaving any twin disarms, not only the remembered one.
    if (part && CanMergeWith(*part)) canMerge = false;
}

void Kiv_Part::OnMouseDown() {
    releaseFrame_ = -1;
    releaseHolder = nullptr;
}

bool Kiv_Part::MayRestIn(const Component* holder) const {
    // 50 steps a second under 60 frames: a step comes within a frame of any frame without one.
    const bool recent = releaseFrame_ >= 0 && Time::frameCount() <= releaseFrame_ + 1;
    return !recent || holder == releaseHolder.get();
}

void Kiv_Part::OnMouseUp() {
    // A merge the release sets off takes the twin's place, which no other holder may take first.
    Kiv_Part* twin = toMergePart.get();
    const bool merging = canMerge && IsMergePartner(twin);
    releaseHolder = merging ? Kiv_ReleaseHolder::HolderOf(*twin) : Kiv_ReleaseHolder::Choose(*this);
    releaseFrame_ = Time::frameCount();
    // The holders' updates come after the pointer's messages: the chosen one takes the part in
    // this frame, whatever its trigger has heard so far. The merge does its own docking.
    if (!merging) Kiv_ReleaseHolder::HandTo(releaseHolder.get(), *this);
}

void Kiv_Part::Merge() {
    Kiv_Part* other = toMergePart.get();
    canMerge = false;
    if (!IsMergePartner(other)) return;

    ShowLevel(partLevel + 1);
    IncrementLevel();
    FindAnim();

    if (Kiv_Slot* socket = other->attachedCircuitSlot.get()) {
        socket->ReplaceAttachedItem(other, this);
    } else {
        attachedCircuitSlot = nullptr;
        if (Kiv_GridController* grid = Kiv_GridController::Instance.get()) grid->OnMergeParts(this, other);
    }
    dockedPosition = other->dockedPosition;
    Object::Destroy(other->gameObject());

    if (mergeFX) mergeFX->Play();
    Kiv_TutorialController* tutorial = Kiv_TutorialController::Instance.get();
    if (tutorial && tutorial->tutIndex == kTutorialMergeBlock) {
        tutorial->OnBlockEnded(0);
        tutorial->OnBlockStarted(0);
    }
}

void Kiv_Part::IncrementLevel() {
    partLevel += 1;
    partValue += 1;
    ShowLevelText();
}

void Kiv_Part::ShowLevel(int level) {
    for (std::size_t i = 0; i < mergeLevelMeshes.size(); ++i) {
        GameObject* model = mergeLevelMeshes[i].get();
        if (!model) continue;
        const bool current = static_cast<int>(i) == level - 1;
        if (model->activeSelf() != current) model->SetActive(current);
    }
}

void Kiv_Part::ShowLevelText() {
    if (!levelTxt) return;
    levelTxt->text = partLevel == maxLevel ? std::string("MAX") : "Lvl " + std::to_string(partLevel);
}

void Kiv_Part::FindAnim() {
    const int index = partLevel - 1;
    if (index < 0 || index >= static_cast<int>(mergeLevelMeshes.size())) return;
    GameObject* model = mergeLevelMeshes[index].get();
    if (!model) return;
    if (Animator* found = model->GetComponentInChildren<Animator>(true)) anim = found;
}

void Kiv_Part::SetCustomUpgradeLevel(int newLevel) {
    if (newLevel < 1 || newLevel > std::max(1, maxLevel)) {
        Debug::LogError("Kiv_Part: level " + std::to_string(newLevel) + " out of range 1.." + std::to_string(maxLevel) +
                        " on " + gameObject()->Path());
        newLevel = std::clamp(newLevel, 1, std::max(1, maxLevel));
    }
    ShowLevel(newLevel);
    partLevel = newLevel;
    partValue = newLevel;
    FindAnim();
    ShowLevelText();
}

void Kiv_Part::DockToSlot(Transform* slot, bool onCircuit) {
    if (!slot) return;
    Kiv_ReleaseHolder::LeaveFor(*this, slot);
    transform()->SetParent(slot);
    dockedPosition = kDockedOffset;
    attachedCircuitSlot = slot->gameObject()->GetComponent<Kiv_Slot>();
    if (Kiv_GridController* grid = Kiv_GridController::Instance.get()) {
        if (onCircuit) grid->RemoveSlot(this);
        else grid->DockPart(this, slot);
    }
    transform()->SetLocalScale(Vector3::one());
}

void Kiv_Part::RemovePart() {
    if (Kiv_GridController* grid = Kiv_GridController::Instance.get()) grid->RemoveSlot(this);
    Object::Destroy(gameObject());
}

void Kiv_Part::ResetPosition() { StartCoroutine(_ResetPosition()); }

void Kiv_Part::ResetDockedPosition() {
    dockedPosition = transform()->localPosition();
    StartCoroutine(_ResetPosition());
}

void Kiv_Part::TogglePart(bool isActive) { isUsed = isActive; }

Routine Kiv_Part::_ResetPosition() {
    co_await WaitForEndOfFrame();
    // The holder chosen at the release takes the part in the release frame or never (it is
    // handed the part at the release; a merge that fell through or a holder gone since leaves it
    // untaken), and from here on the part is back over the holder it came from. That holder
    // heard it leave and hears it come back a step later; were it still barred then, it would
    // drop that news and hold its part without knowing it for the rest of the scene.
    if (releaseFrame_ == Time::frameCount() && releaseHolder &&
        releaseHolder.get() != Kiv_ReleaseHolder::HolderOf(*this))
        releaseHolder = Kiv_ReleaseHolder::HolderOf(*this);
    // Read now, not at the start: a cell or socket that docked the part this frame decides.
    transform()->SetLocalPosition(dockedPosition);
}

void Kiv_Part::OnDestroy() {
    if (Kiv_Slot* socket = attachedCircuitSlot.get()) socket->RemoveAttachedItem(this);
    // A battery is also a soldier: one dragged into an enemy or a tower dies as a unit would,
    // and the board must not keep a record of it.
    if (Kiv_GridController* grid = Kiv_GridController::Instance.get()) grid->RemoveSlot(this);
}

// ---- Light and income ---------------------------------------------------------------------

void Kiv_Part::SetIllumination(bool isEnabled) {
    // A hidden lamp has no timers to put it out again, so it would stay lit for ever.
    if (!isEnabled || !gameObject()->activeInHierarchy()) return;
    SetBulbColor(lampLitMat.get());
    isEmitting = true;
    // A lamp relit while fading keeps its running revoke: it stops counting as emitting when the
    // period that began when it went dark runs out, lit or not.
    if (!canEmit) {
        StopCoroutine(emitResetter);
        emitResetter = {};
        canEmit = true;
    }
    GenerateIncome();
    StopCoroutine(stopLamp);
    stopLamp = StartCoroutine(_StopLamp(kLitTime));
}

int Kiv_Part::CalculateIncomeRate() const {
    const float f = maxLevel > 1 ? Mathf::Clamp01(static_cast<float>(partLevel - 1) / static_cast<float>(maxLevel - 1))
                                 : 0.0f;
    const float base = static_cast<float>(baseIncomeRate);
    return static_cast<int>(base + (2.5f * base - base) * f);
}

void Kiv_Part::BatteryBob() {
    if (Animator* bob = batteryAnim.get()) bob->Play("Kiv_Battery_Bob", -1, 0);
}

float Kiv_Part::RevokePeriod() const {
    // Nine steps from level 1 to 10, whatever this part's top level is.
    return 5.0f - 4.0f * Mathf::Clamp01(static_cast<float>(partLevel - 1) / 9.0f);
}

void Kiv_Part::SetBulbColor(const Material* source) {
    if (!source) return;
    const Color color = source->GetColor("_BaseColor");
    const Color glow = source->emission();
    // Each bulb's own material, so that lamps light independently of each other.
    for (const Ref<MeshRenderer>& bulb : lampBulbMesh)
        if (MeshRenderer* renderer = bulb.get()) {
            renderer->material()->SetColor("_BaseColor", color);
            renderer->material()->SetColor(Material::kEmission, glow);
        }
}

void Kiv_Part::GenerateIncome() {
    currentIncomeRate = CalculateIncomeRate();
    maxIncomeRate = currentIncomeRate;
    if (TextLabel* label = incomeFXTxt.get()) label->text = "+$" + std::to_string(currentIncomeRate);
    canGenerateIncome = true;
    // The "+$" fades in at each lighting, while the money keeps to one loop.
    if (GameObject* holder = incomeFXHolder.get()) {
        holder->SetActive(true);
        if (Animator* fade = holder->GetComponentInChildren<Animator>(true)) fade->Play("IncomeTxt_Fade", -1, 0);
    }
    // One paying loop per lamp: a lighting while it runs keeps it going. A loop per lighting
    // would make a lamp that is lit often earn more and more for the same light.
    if (!incomeLoop || !Engine::Current().routines().IsRunning(incomeLoop.id))
        incomeLoop = StartCoroutine(_GenerateIncome());
}

Routine Kiv_Part::_GenerateIncome() {
    while (canGenerateIncome) {
        if (UIController* ui = UIController::Instance.get())
            ui->IncrementMoney(currentIncomeRate, 0, MoneyChange::Cause::Income);
        co_await WaitForSeconds(kIncomeInterval);
    }
}

Routine Kiv_Part::_StopLamp(float duration) {
    float t = 0;
    while (t < duration) {
        t += Time::deltaTime();
        co_await WaitForNextFrame();
    }
    if (GameObject* holder = incomeFXHolder.get()) holder->SetActive(false);
    SetBulbColor(lampUnlitMat.get());
    isEmitting = false;
    if (canEmit) emitResetter = StartCoroutine(RevokeCanEmit());
    canGenerateIncome = false;
    StopCoroutine(incomeLoop);
    incomeLoop = {};
}

Routine Kiv_Part::RevokeCanEmit() {
    const float duration = RevokePeriod();
    float t = 0;
    while (t < duration) {
        t += Time::deltaTime();
        co_await WaitForNextFrame();
    }
    canEmit = false;
    Debug::Log("Lamp emmitance stopped");
}

void Kiv_Part::OnEnable() {
    // A part let go while hidden (its lane socket hidden between areas) heard no release and ran
    // no return: it comes back to rest where its holder keeps it, not where the finger left it.
    if (movement && movement->isDragged) return;
    if ((transform()->localPosition() - dockedPosition).sqrMagnitude() >= 1e-10f)
        transform()->SetLocalPosition(dockedPosition);
}

void Kiv_Part::OnDisable() {
    // A hidden part hears no release and no exit from its twin: kept armed, it would merge with
    // the twin at some later tap, wherever both were by then.
    canMerge = false;
    // Deactivation has stopped the lamp's timers: a lamp hidden while lit goes dark and stops
    // counting as emitting instead of staying so for ever.
    if (gameObject()->activeInHierarchy() || (!isEmitting && !canEmit)) return;
    isEmitting = false;
    canEmit = false;
    canGenerateIncome = false;
    stopLamp = emitResetter = incomeLoop = {};
    SetBulbColor(lampUnlitMat.get());
    if (GameObject* holder = incomeFXHolder.get()) holder->SetActive(false);
}

void Kiv_Part::Inspect(Inspector& in) {
    in.Field("type", type);
    in.Field("partLevel", partLevel);
    in.Field("partValue", partValue);
    in.Field("maxLevel", maxLevel);
    in.Field("isUsed", isUsed);
    in.Field("attachedCircuitSlot", attachedCircuitSlot);
    in.Field("attachedGridSlot", attachedGridSlot);
    in.Field("toMergePart", toMergePart);
    in.Field("mergeLevelMeshes", mergeLevelMeshes);
    in.Field("mergeFX", mergeFX);
    in.Field("anim", anim);
    in.Field("levelTxt", levelTxt);
    in.Field("movement", movement);
    in.Field("batteryAnim", batteryAnim);
    in.Field("lampBulbMesh", lampBulbMesh);
    in.Field("lampUnlitMat", lampUnlitMat ? lampUnlitMat->name : std::string());
    in.Field("lampLitMat", lampLitMat ? lampLitMat->name : std::string());
    in.Field("canEmit", canEmit);
    in.Field("isEmitting", isEmitting);
    in.Field("isTransformerActive", isTransformerActive);
    in.Field("maxIncomeRate", maxIncomeRate);
    in.Field("currentIncomeRate", currentIncomeRate);
    in.Field("incomeFXHolder", incomeFXHolder);
    in.Field("incomeFXTxt", incomeFXTxt);
}
