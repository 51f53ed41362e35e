/*
 * A state machine over current_: it waits at -1 until the tutorial has passed its merge block,
 * shows one hint at a time, and rests at kSteps. LateUpdate moves on when a step's goal is met or
 * its time runs out, and Show applies the new step to the objects. The index only rises, so a hint
 * that has passed never returns.
 */
#include "content/flow/CircuitTour.hpp"

#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "content/flow/TutorialWiring.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/time/Time.hpp"

void CircuitTour::Start() {
    // Everything is hidden first, however the scene was laid out, as nothing is shown until the
    // tour begins.
    if (tour) tour->SetActive(false);
    for (const Ref<GameObject>& step : steps)
        if (step) step->SetActive(false);
}

bool CircuitTour::AnyDocked(const std::vector<Ref<Kiv_Slot>>& sockets) {
    for (const Ref<Kiv_Slot>& socket : sockets)
        if (socket && socket->slotted) return true;
    return false;
}

bool CircuitTour::Done(int step) const {
    switch (step) {
        // Someone who has put a part in the circuit knows where its sockets are.
        case kSockets: return AnyDocked(batterySockets) || AnyDocked(lampSockets);
        case kBattery: return AnyDocked(batterySockets);
        case kLamps: return AnyDocked(lampSockets);
        default: return true;
    }
}

void CircuitTour::Show(int step) {
    // At most one hint stays active. kSteps matches none of the three steps, so passing it clears
    // them all along with their holder.
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        if (steps[static_cast<std::size_t>(i)]) steps[static_cast<std::size_t>(i)]->SetActive(i == step);
    if (tour) tour->SetActive(step >= 0 && step < kSteps);
    // Each step is timed from zero.
    shown_ = 0;
}

void CircuitTour::LateUpdate() {
    if (current_ >= kSteps) return;
    const UIController* ui = UIController::Instance.get();
    const GameObject* won = ui ? ui->levelCompleteScorePanel.get() : nullptr;
    const GameObject* lost = ui ? ui->levelCompleteStarsPanel.get() : nullptr;
    if ((won && won->activeSelf()) || (lost && lost->activeSelf())) {
        // The level is over: its panel has the screen, and the tour is not taken up again.
        current_ = kSteps;
        Show(kSteps);
        return;
    }
    if (current_ < 0) {
        const Kiv_TutorialController* tutorial = Kiv_TutorialController::Instance.get();
        // Tried again every frame; the step timer does not run until the tour has begun.
        if (!tutorial || tutorial->tutIndex <= TutorialWiring::kMergeBlock) return;
        current_ = 0;
    } else {
        shown_ += Time::deltaTime();
        const float limit = current_ == kSockets ? socketsSeconds : stepSeconds;
        // Stay on this hint while its goal is open and its time is not up.
        if (!Done(current_) && shown_ < limit) return;
        ++current_;
    }
    while (current_ < kSteps && Done(current_)) ++current_;
    // current_ is now the next step still to do. With a lamp docked but no battery, the tour goes
    // from the sockets to the battery hint, and docking a battery then takes it from 1 straight to
    // 3, its end.
    Show(current_);
}

void CircuitTour::Inspect(Inspector& in) {
    in.Field("tour", tour);
    in.Field("current", current_);
    in.Field("shown", shown_);
    in.Field("socketsSeconds", socketsSeconds);
    in.Field("stepSeconds", stepSeconds);
}
