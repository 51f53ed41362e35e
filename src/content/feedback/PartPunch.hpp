#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class GameObject;
class Transform;

// A part answers the hand: a merged part pops (swells past its size and springs back), a docked
// part settles into its socket (squashes and bounces up). Only the look moves: the part's level
// models are scaled about the part's own point, never the part itself, whose colliders decide
// merges and drops (a swing below its size once carried a part off the twin it was over); the
// models are back where they were when the punch ends.
class PartPunch : public MonoBehaviour {
public:
    enum class Kind { Pop, Settle };

    static void Play(GameObject* part, Kind kind);

    Kind kind = Kind::Pop;
    float duration = 0.35f;  // seconds of game time
private:
    struct Piece {
        Ref<Transform> transform;
        Vector3 position;
        Vector3 scale;
    };
    std::vector<Piece> pieces_;  // as they were before the punch
    float t_ = 0;
    bool running_ = false;

public:
    PartPunch() = default;
    PartPunch(const PartPunch&) = default;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    bool running() const { return running_; }
    // How much bigger than at rest the part looks now, along each of its axes.
    Vector3 swell() const { return swell_; }

private:
    Vector3 swell_{1, 1, 1};
    void Apply(Vector3 swell);
    float progress() const { return duration > 0 ? t_ / duration : 1; }
};
