#pragma once
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"

class Kiv_Slot;
class Transform;

struct SocketDesc {
    std::string name = "Slot_0";
    Transform* parent = nullptr;
    Vector3 position;  // local to the parent
    bool unlocked = true;
    int cost = 1500;
    Color tint{0.3f, 0.8f, 1, 1};  // the ring of an open socket
    bool wired = false;            // a circuit socket: lights its lamp, runs its emitter
};

// A socket: its trigger volume (also what a press lands on to buy it), a base, the open and the
// locked tile, the price over the locked tile, and the spark played when a part is slotted.
class SocketBuilder {
public:
    static Kiv_Slot* Build(const SocketDesc& desc);
};
