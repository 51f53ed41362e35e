#pragma once
#include "platform/math/Vector3.hpp"

// Where the level scenes put things, in world units (y up; the camera looks down at +z from
// the bottom of the screen). From the bottom of a portrait screen up: the board with the first
// circuit and the bin to its right, the lanes, the fight and the towers below the HUD. The
// circuit manager's later framings lift the camera and grow the board towards the left, so the
// first zone for sale stands left of the lanes and the second further left, where only the
// highest framing looks. Every framing must keep all of it clear of the HUD and the shop on
// phones from 9:16 to 9:20 (the layout test checks).
struct SceneLayout {
    static constexpr Vector3 kCameraPosition{-1, 27.5f, -6.5f};
    static constexpr Vector3 kCameraEuler{80, 0, 0};
    static constexpr Vector3 kLightEuler{55, -30, 0};
    // Vertical, at 9:16. Narrower than a plain 60 so the fight, lanes to towers, takes more of the
    // screen in every framing; the first circuit stands nearer the board and the shop is lower
    // so that all the rest still fits around it.
    static constexpr float kFieldOfView = 58;

    static constexpr Vector3 kBoardPosition{-1, -0.5f, -9.5f};
    static constexpr float kCellSpacing = 2.3f;
    static constexpr float kCellSize = 2.1f;

    static constexpr Vector3 kBinPosition{5.3f, 0, -5.0f};

    // Sockets (and the bin) stand on the floor at y 0: tall enough to meet a part resting at 1.5
    // and the box of one hovering at 3.5, low enough that a docked part's top stands over them,
    // so the camera ray picks the part, not the socket that sells itself on a press.
    static constexpr Vector3 kSocketVolumeSize{2.2f, 2.5f, 2.2f};
    static constexpr Vector3 kSocketVolumeCenter{0, 1.25f, 0};
    // Cells sit with the board below the floor and sink further, scaled, as zones open; rays
    // pass through them (they ignore rays), so they reach high above a hovering part in every
    // framing instead of just meeting it.
    static constexpr Vector3 kCellVolumeSize{2.2f, 6.0f, 2.2f};
    static constexpr Vector3 kCellVolumeCenter{0, 3.0f, 0};
    static constexpr Vector3 kBinVolumeSize{1.8f, 2.5f, 1.8f};
    static constexpr Vector3 kBinVolumeCenter{0, 1.25f, 0};

    static constexpr float kLaneZ = -2.6f;  // the strips' sockets
    static constexpr float kSocketSpacing = 2.2f;
    static constexpr float kStrip1X = -5.6f;  // first socket of each strip
    static constexpr float kStrip2X = 1.0f;
    static constexpr float kLaneSplitX = 0.0f;  // where the two strips' lanes meet
    static constexpr float kTowerZ = 5.2f;
    static constexpr float kTrackHeight = 0.6f;
};
