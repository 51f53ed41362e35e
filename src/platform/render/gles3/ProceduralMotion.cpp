/*
 * Computes a pose (offset, scale, alpha) from an animation state's name and time. Of reads the
 * animator and calls ForState for the current state, and during a transition also for the previous
 * one, then blends the two with Lerp. ForState picks a formula through KindOf. WorldMatrix turns
 * the offset and scale into a matrix for drawing, while alpha is left to the caller.
 */
#include "platform/render/gles3/ProceduralMotion.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/anim/Animator.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"

namespace {
enum class Kind { Still, Bob, Run, Shoot, Fade, Close, Appear };

// Only the name is lowered, so the word must be given in lower case.
bool Contains(const std::string& name, const char* word) {
    std::string lower(name.size(), ' ');
    std::transform(name.begin(), name.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// The first match wins, so the order matters: a name holding both "run" and "shoot" is a Shoot.
Kind KindOf(const std::string& state) {
    if (Contains(state, "bob")) return Kind::Bob;
    if (Contains(state, "shoot")) return Kind::Shoot;
    if (Contains(state, "run")) return Kind::Run;
    if (Contains(state, "fade")) return Kind::Fade;
    if (Contains(state, "close")) return Kind::Close;
    if (Contains(state, "appear") || Contains(state, "pop")) return Kind::Appear;
    return Kind::Still;
}

// Starts at 0, passes 1 to peak near 1.1 at about t = 0.58, and settles at 1.
float EaseOutBack(float t) {
    const float c = 1.70158f, u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

ProceduralMotion ProceduralMotion::ForState(const std::string& state, float phase, float seconds) {
    ProceduralMotion m;
    const float p = Mathf::Clamp01(phase);
    // Zero at both ends and 1 halfway, so a looping bob joins up without a jump.
    const float arc = std::sin(p * Mathf::PI);
    switch (KindOf(state)) {
        case Kind::Bob:
            m.offset.y = 0.3f * arc;
            m.scale = {1 + 0.08f * arc, 1 - 0.06f * arc, 1 + 0.08f * arc};
            break;
        case Kind::Run: {
            // Runs on seconds, not phase, so the pace does not depend on the state's length. The
            // absolute value gives a bounce about every 0.29 seconds.
            const float stride = std::sin(seconds * 11.0f);
            m.offset.y = 0.08f * std::fabs(stride);
            m.scale = {1, 1 - 0.04f * std::fabs(stride), 1};
            break;
        }
        case Kind::Shoot: {
            // A sharp kick back, then a slower return.
            const float kick = p < 0.15f ? p / 0.15f : 1 - (p - 0.15f) / 0.85f;
            // Squaring softens the start and the end. At p = 0.575 the kick is 0.5 and the offset
            // -0.0625, a quarter of the full -0.25.
            m.offset.z = -0.25f * kick * kick;
            m.scale = {1 + 0.06f * kick, 1 + 0.06f * kick, 1 - 0.06f * kick};
            break;
        }
        case Kind::Fade:
            m.offset.y = 0.6f * p;
            m.alpha = 1 - p * p;
            break;
        case Kind::Close: {
            const float s = 1 - p * p;
            m.scale = {s, s, s};
            m.alpha = 1 - p;
            break;
        }
        case Kind::Appear: {
            // The curve starts at 0, where rounding could dip below it; the floor keeps the scale
            // from mirroring the object. Alpha is full from p = 0.25 on.
            const float s = std::max(0.0f, EaseOutBack(p));
            m.scale = {s, s, s};
            m.alpha = std::min(1.0f, p * 4);
            break;
        }
        case Kind::Still: break;
    }
    return m;
}

ProceduralMotion ProceduralMotion::Of(const Animator& animator) {
    // A looping time of 2.25 becomes 0.25. A time that does not loop passes through and ForState
    // clamps it, so the last pose is held.
    const auto phaseOf = [](float normalized, bool loop) {
        return loop ? normalized - std::floor(normalized) : normalized;
    };
    ProceduralMotion now = ForState(animator.currentState(), phaseOf(animator.normalizedTime(), animator.isLooping()),
                                    animator.stateTime());
    if (!animator.isInTransition()) return now;
    const auto& states = animator.states();
    auto it = states.find(animator.previousState());
    // A previous state missing from the table counts as one second long and not looping.
    const bool loop = it != states.end() && it->second.loop;
    const float length = it != states.end() ? it->second.length : 1.0f;
    const ProceduralMotion before = ForState(animator.previousState(), phaseOf(animator.previousNormalizedTime(), loop),
                                             animator.previousNormalizedTime() * length);
    return Lerp(before, now, animator.transitionWeight());
}

ProceduralMotion ProceduralMotion::Lerp(const ProceduralMotion& a, const ProceduralMotion& b, float t) {
    ProceduralMotion m;
    m.offset = Vector3::Lerp(a.offset, b.offset, t);
    m.scale = Vector3::Lerp(a.scale, b.scale, t);
    m.alpha = Mathf::Lerp(a.alpha, b.alpha, t);
    return m;
}

bool ProceduralMotion::still() const { return offset == Vector3::zero() && scale == Vector3::one() && alpha == 1; }

Matrix4x4 ProceduralMotion::WorldMatrix(const Transform& object) const {
    const Vector3 pivot = object.position();
    const Quaternion rotation = object.rotation();
    const Vector3 size = object.lossyScale();
    // The absolute size keeps a mirrored object moving the same way: an offset of 0.3 on a size of
    // 2 or -2 is 0.6 world units.
    const Vector3 shift = rotation *
                          Vector3::Scale(offset, Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)));
    // Read from the right: bring the pivot to the origin, undo the rotation, scale along the
    // object's own axes, rotate back, then return to the pivot plus the shift.
    return Matrix4x4::Translate(pivot + shift) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale) *
           Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-pivot);
}
