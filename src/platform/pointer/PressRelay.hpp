#pragma once
#include "platform/core/MonoBehaviour.hpp"

class GameObject;

// An object whose whole area stands in for another under the pointer: a press that lands on it
// goes to the object it names instead, and so does the release. A holder's tile is larger than
// what it holds, and a thumb aims at the tile; the held object's own collider stays its size, as
// the rest of the game measures by it.
class PressRelay : public MonoBehaviour {
public:
    PressRelay() = default;
    PressRelay(const PressRelay& other) : MonoBehaviour(other) {}

    // The object a press here reaches, or none to keep the press on this object.
    virtual GameObject* PressTarget() const = 0;
};
