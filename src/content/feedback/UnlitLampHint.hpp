#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class Kiv_Slot;

// A lamp docked in a circuit whose green socket holds no battery is never lit and earns nothing;
// without a word the player sees $0/s and does not know why. While that is so, a hint over the
// circuit says what the lamp needs, and it goes as soon as a battery is docked or the lamp leaves.
class UnlitLampHint : public MonoBehaviour {
public:
    Ref<Kiv_Slot> batterySocket;       // the circuit's green socket
    std::vector<Ref<Kiv_Slot>> lamps;  // its lamp sockets
    Ref<GameObject> hint;              // shown while a lamp waits for a battery

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    bool LampWaits() const;
};
