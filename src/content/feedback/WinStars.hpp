#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

// The three stars of the LEVEL COMPLETE panel, filling one after another once it opens: one for
// the win, one for a base kept at half its health or more, one for a base never hit. Its clock
// is unscaled, as a boost may still be running when the last tower falls.
class WinStars : public MonoBehaviour {
public:
    std::vector<Ref<GameObject>> lit;  // each slot's filled star, in order
    float firstDelay = 0.5f;           // seconds from the panel opening to the first star
    float between = 0.35f;             // seconds from one star to the next
    float popSeconds = 0.2f;           // a star lands from larger than its slot

    WinStars() = default;
    WinStars(const WinStars&) = default;

    void OnEnable() override;
    void Update() override;
    void Inspect(Inspector& in) override;

    // Stars for a won level that ends with the base at `hp` of `maxHp`.
    static int Earned(int hp, int maxHp);
    int shown() const { return shown_; }

private:
    int earned_ = 0;
    int shown_ = 0;
    float t_ = 0;
};
