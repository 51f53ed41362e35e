#pragma once
#include <string>

#include "platform/math/Matrix4x4.hpp"
#include "platform/math/Vector3.hpp"

class Animator;
class Transform;

// Animation states have no clips: the renderer moves what an animator's object draws by the
// state's name and time. The motion is a drawing offset only; the transforms the game reads stay
// where the game put them.
//   "Kiv_Battery_Bob", "Kiv_Junction_Bob", any "...Bob": a hop up and back with a squash
//   "Run", any "...Run...": a looping trot bounce
//   "Shoot", any "...Shoot...": a short recoil backwards
//   "IncomeTxt_Fade", any "...Fade...": rises and fades out
//   "Qor_Guide_Close", any "...Close...": shrinks away
//   "ExpStatic_AppearPerfect", any "...Appear..." or "...Pop...": scales in with an overshoot
// Other states (idle and the like) hold still.
class ProceduralMotion {
public:
    Vector3 offset;                  // in the object's own axes, in units of its size
    Vector3 scale = Vector3::one();  // along its own axes, about its origin
    float alpha = 1;

    static ProceduralMotion ForState(const std::string& state, float phase, float seconds);
    // The animator's current state, blended out of the previous one during a cross-fade.
    static ProceduralMotion Of(const Animator& animator);
    static ProceduralMotion Lerp(const ProceduralMotion& a, const ProceduralMotion& b, float t);

    bool still() const;
    // The world-space change for what `object` draws (its own position as the pivot).
    Matrix4x4 WorldMatrix(const Transform& object) const;
};
