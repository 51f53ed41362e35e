#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Kiv_Slot;
class Qor_AudioManager;
class Text;
class Transform;
class Zun_EnemyTower;
class Zun_EnemyUnitController;

// Money that is earned flies to the counter: a few coins leave from where it came from (an
// enemy or a tower that fell, a lamp that paid) and land on the money in the HUD, which bumps
// with a tick as each lands. Spending shows nothing here; the counter itself counts down.
class MoneyFlight : public MonoBehaviour {
public:
    Ref<Transform> effects;       // the overlay layer the coins fly in
    Ref<Text> counter;            // where they land
    Ref<Qor_AudioManager> audio;  // the tick of a landing; may be absent
    int coinsPerSource = 2;
    int maxSources = 2;  // a swarm falling at once sends coins from a few of its places
    int maxCoins = 12;   // alive at once, whatever the battle does
private:
    struct Seen {
        Ref<Zun_EnemyUnitController> enemy;
        Vector3 at;
    };
    std::vector<Seen> enemies_;
    std::vector<Ref<Zun_EnemyTower>> towers_;
    std::vector<Vector3> towerPlaces_;
    std::vector<Ref<Kiv_Slot>> sockets_;
    int money_ = 0;
    std::vector<float> landings_;  // unscaled times at which coins in flight land
    float bump_ = 0;               // the counter's bump, from 1 at a landing down to 0
    float lastTick_ = -1;

public:
    MoneyFlight() = default;
    MoneyFlight(const MoneyFlight&) = default;

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

private:
    std::vector<Vector3> Sources();
    void Remember();
    void Land(float now);
};
