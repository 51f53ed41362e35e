#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class TextLabel;

// A part's level, read at a glance without hiding the part: a small badge at a far corner of the
// part, clear of the model and of a socket's rings, on the side towards the middle of the screen,
// so a part at either edge (the circuits stand at both) never has its badge cut off.
class LevelBadge : public MonoBehaviour {
public:
    static constexpr float kCornerX = 1.05f;  // from the part's centre, at the cell's edge
    static constexpr float kCornerZ = 1.0f;   // towards the far edge of the cell
    static constexpr float kHeight = -0.45f;  // a little above the floor, under the part's top
    static constexpr float kFontSize = 4.2f;

    Ref<TextLabel> label;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    // Where the badge stands under the part, on the given side (+1 right, −1 left).
    static void Place(TextLabel& label, int side);

private:
    int side_ = 0;  // the side in use; 0 until first placed
};
