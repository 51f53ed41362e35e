#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Vector3.hpp"

// A world label over a piece that stands near the screen's edge (a lamp's "+$" in the widest
// framing) would be cut there: while it shows, it slides along the screen towards the middle
// until it is whole, a margin in from the edge, and returns over its piece when there is room.
class KeepOnScreen : public MonoBehaviour {
public:
    float margin = 12;  // screen pixels kept free between the label and the edge

    KeepOnScreen() = default;
    KeepOnScreen(const KeepOnScreen&) = default;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    bool placed_ = false;
    Vector3 home_;  // the local position the label was built at
};
