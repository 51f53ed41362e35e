/*
 * Polls the sockets every frame and makes the hint's active state follow the answer, so no docking
 * event has to be wired up.
 */
#include "content/feedback/UnlitLampHint.hpp"

#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

bool UnlitLampHint::LampWaits() const {
    const Kiv_Slot* battery = batterySocket.get();
    // Without a battery socket there is nothing to ask for, so that counts as not waiting.
    if (!battery || battery->slotted) return false;
    for (const Ref<Kiv_Slot>& socket : lamps) {
        const Kiv_Part* part = socket ? socket->slottedPart.get() : nullptr;
        if (socket->slotted && part && part->type == Kiv_PartType::Lamp) return true;
    }
    return false;
}

void UnlitLampHint::LateUpdate() {
    GameObject* shown = hint.get();
    const bool waits = LampWaits();
    // SetActive is called only when the state really changes.
    if (shown && shown->activeSelf() != waits) shown->SetActive(waits);
}

void UnlitLampHint::Inspect(Inspector& in) {
    in.Field("batterySocket", batterySocket);
    in.Field("lamps", lamps);
    in.Field("hint", hint);
}
