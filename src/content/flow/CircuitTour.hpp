#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;
class Kiv_Slot;

// Once the merge lesson is over, the tutorial shows the circuit beside the board: its sockets,
// the battery that powers its lamps, the lamps that earn. Each hint comes up once, in the
// tutorial's own style; one that asks for what the player has already done is passed over, one
// that is not done goes on after a while, so the tour never stands in the way. While the tour
// is up the tutorial's last hint waits; the tutorial itself goes on as it always does.
class CircuitTour : public MonoBehaviour {
public:
    enum Step { kSockets = 0, kBattery = 1, kLamps = 2, kSteps = 3 };

    Ref<GameObject> tour;                // holds the steps; active only while one is shown
    std::vector<Ref<GameObject>> steps;  // in the order of Step
    std::vector<Ref<Kiv_Slot>> batterySockets;
    std::vector<Ref<Kiv_Slot>> lampSockets;
    float socketsSeconds = 4;  // the look at the sockets asks for nothing
    float stepSeconds = 14;    // the longest any step waits for the player
private:
    int current_ = -1;  // -1 before the tour, kSteps after it
    float shown_ = 0;

public:
    CircuitTour() = default;
    CircuitTour(const CircuitTour&) = default;

    void Start() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    int current() const { return current_; }

private:
    bool Done(int step) const;
    static bool AnyDocked(const std::vector<Ref<Kiv_Slot>>& sockets);
    void Show(int step);
};
