#pragma once
#include <optional>
#include <string>

#include "platform/ui/Rect.hpp"

class Camera;
class GameObject;

// Where an object shows on the screen: the pixel rectangle (origin bottom left) around
// everything drawn for it and its active children — renderers and world labels — seen through
// the main camera, and whether an overlay panel or control lies over any of it. The layout
// checks and the `where` script step ask it.
class ScreenFootprint {
public:
    struct Result {
        Rect rect;
        std::optional<Rect> model;  // the renderers alone, labels left out; none when only labels draw
        bool covered = false;
    };

    // None (with the reason) when there is no main camera, the object draws nothing, or part of
    // it lies behind the camera.
    static std::optional<Result> Of(const GameObject& object, std::string* error);
    // The rectangle alone, through a given camera; with `labels` false, the renderers' alone (a
    // part's model without its level badge, to tell how large the piece itself reads).
    static std::optional<Rect> RectOf(const GameObject& object, const Camera& camera, bool labels = true);
    // True when an active overlay image or control of the active scene overlaps `rect`.
    static bool CoveredByOverlay(const Rect& rect);
};
