#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// A tutorial hint waits for PLAY: while the start screen is up it would lie over the title. It
// also gives way to another hint that holds its place for a while (the circuit tour).
class HintAfterStart : public MonoBehaviour {
public:
    Ref<GameObject> hint;       // the hint's overlay, shown only once the start screen has gone
    Ref<GameObject> marker;     // its marker in the world, if any, shown with it
    Ref<GameObject> giveWayTo;  // while this is shown, the hint waits

    HintAfterStart() = default;
    HintAfterStart(const HintAfterStart&) = default;

    void LateUpdate() override;

private:
    static void ShowOnly(GameObject* object, bool shown);

public:
    void Inspect(Inspector& in) override;
};
