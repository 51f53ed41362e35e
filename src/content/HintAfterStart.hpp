#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// A tutorial hint waits for PLAY: while the start screen is up it would lie over the title.
class HintAfterStart : public MonoBehaviour {
public:
    Ref<GameObject> hint;  // the hint's overlay, shown only once the start screen has gone

    HintAfterStart() = default;
    HintAfterStart(const HintAfterStart&) = default;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;
};
