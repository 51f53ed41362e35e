#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// The floor boost is never asked for, so nobody finds it: in the first levels, the first time the
// base is hit by a player who has not yet boosted, a banner in the tutorial's style says to tap
// the floor. It goes at the first boost or after a while, and comes once a level.
class BoostLesson : public MonoBehaviour {
public:
    static constexpr const char* kText = "Tap the floor to speed everything up!";

    Ref<GameObject> banner;
    int lastLessonLevel = 2;  // from progressedLevels above this, the player knows the boost
    float showSeconds = 6;

    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    void Show(bool shown);
    int hp_ = -1;
    bool boosted_ = false, taught_ = false;
    float shown_ = 0;
};
