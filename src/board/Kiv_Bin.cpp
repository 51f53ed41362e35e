/*
 * Sells parts dropped on the bin. The trigger callbacks, or TakeReleased, only note which part is
 * at stake; Update does the paying and removing once the mouse button comes up, and then shows the
 * refund for a while.
 */
#include "board/Kiv_Bin.hpp"

#include <string>

#include "board/Kiv_Part.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/TextLabel.hpp"

int Kiv_Bin::RefundFor(const Kiv_Part& part) {
    switch (part.type) {
        case Kiv_PartType::Soldier: return 50;
        case Kiv_PartType::Lamp: return 100;
        case Kiv_PartType::Transformer: return 1000;
    }
    // Reached only by a type value outside the listed ones, which earns nothing.
    return 0;
}

void Kiv_Bin::Start() {
    if (incomeFX) incomeFX->SetActive(false);
}

void Kiv_Bin::OnTriggerEnter(Collider* other) {
    Kiv_Part* part = other->gameObject()->GetComponent<Kiv_Part>();
    if (!part) return;
    canDiscard = true;
    toDiscardPart = part;
}

void Kiv_Bin::OnTriggerExit(Collider* other) {
    if (!other->gameObject()->GetComponent<Kiv_Part>()) return;
    canDiscard = false;
    toDiscardPart = nullptr;
    if (incomeFX) incomeFX->SetActive(false);
}

void Kiv_Bin::Update() {
    if (!Input::GetMouseButtonUp(0) || !canDiscard) return;
    Kiv_Part* part = toDiscardPart.get();
    // Already destroyed parts (a discard of an earlier release) are not paid twice.
    if (!part || part->gameObject()->destroyRequested()) return;
    // Let go over a cell or socket after passing the bin: the bin's record is a step old.
    if (!part->MayRestIn(this)) return;
    // The refund is worked out before RemovePart, while the part can still be read, and the same
    // figure is paid and shown.
    const int refund = RefundFor(*part);
    if (UIController* ui = UIController::Instance.get()) ui->IncrementMoney(refund, 0, MoneyChange::Cause::Refund);
    part->RemovePart();
    if (incomeFXTxt) incomeFXTxt->text = "+$" + std::to_string(refund);
    if (incomeFX) incomeFX->SetActive(true);
    Invoke(
        "DisableFX", [this] { DisableFX(); }, kRefundShownSeconds);
}

// Pays nothing itself: the noted part still has to pass the checks in Update, in a frame where the
// button goes up.
void Kiv_Bin::TakeReleased(Kiv_Part* part) {
    if (!part) return;
    canDiscard = true;
    toDiscardPart = part;
}

void Kiv_Bin::DisableFX() {
    if (incomeFX) incomeFX->SetActive(false);
}

void Kiv_Bin::Inspect(Inspector& in) {
    in.Field("incomeFX", incomeFX);
    in.Field("incomeFXTxt", incomeFXTxt);
}
