#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class Kiv_BuyButton;
class Kiv_Slot;
class Kiv_TutorialController;

// Keeps the tutorial in step with what the player has actually done. The hints stay hidden
// until PLAY; "watch the fight" ends once the player has seen a few seconds of it (or two
// enemies fall); a lesson the player has already done when it comes up is passed over (a quick
// player buys and merges while the fight is still being watched, and a hint must never ask for
// what is done); and when the tutorial level is won every block still open ends, so a finished
// tutorial is always recorded.
class TutorialWiring : public MonoBehaviour {
public:
    // The tutorial scene's blocks, in order.
    static constexpr int kBuyBlock = 0;
    static constexpr int kDockBlock = 1;
    static constexpr int kWatchBlock = 2;
    static constexpr int kBuyAgainBlock = 3;
    static constexpr int kMergeBlock = 4;

    Ref<GameObject> hints;  // holds the blocks; shown once the start screen is gone
    float watchSeconds = 6;
    int watchKills = 2;

private:
    float watched = 0;
    int killsAtStart = -1;
    std::vector<Ref<Kiv_BuyButton>> buttons_;
    std::vector<Ref<Kiv_Slot>> sockets_;

public:
    TutorialWiring() = default;
    TutorialWiring(const TutorialWiring&) = default;

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    bool LessonDone(int block);
    bool WatchedEnough();
    int Purchases() const;
    bool AnyDocked() const;
    bool AnyMerged() const;
};
