#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/ui/Rect.hpp"

// A floating word is read only where nothing lies over or under it: as it appears it keeps its
// spot if that is clear, or takes the nearest one up or down the screen that no panel, control,
// other overlay text or enemy tower covers, and in every case stands whole on the screen, a
// margin in from its edges.
class ClearPlace : public MonoBehaviour {
public:
    float margin = 16;  // screen pixels kept free at the screen's edges
    float step = 20;    // screen pixels between the spots tried

    ClearPlace() = default;
    ClearPlace(const ClearPlace&) = default;

    void Start() override;
    void Inspect(Inspector& in) override;

    // `rect` moved the least distance to lie inside `screen` less `margin` (centred when too large).
    static Rect Clamped(const Rect& rect, const Rect& screen, float margin);
};
