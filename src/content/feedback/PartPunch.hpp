#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;

// A part answers the hand: a merged part pops (swells past its size and springs back), a docked
// part settles into its socket (squashes and bounces up). Only the part's scale moves, and it is
// back where it was when the punch ends.
class PartPunch : public MonoBehaviour {
public:
    enum class Kind { Pop, Settle };

    static void Play(GameObject* part, Kind kind);

    Kind kind = Kind::Pop;
    float duration = 0.35f;  // seconds of game time
private:
    Vector3 base_{1, 1, 1};
    float t_ = 0;
    bool running_ = false;

public:
    PartPunch() = default;
    PartPunch(const PartPunch&) = default;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    bool running() const { return running_; }
    float progress() const { return duration > 0 ? t_ / duration : 1; }
};
