/*
 * Once the progress has settled, adds only what is missing up to amount: with 250 set, 100 in hand
 * gets 150 more.
 */
#include "content/flow/StartingFunds.hpp"

#include "interface/UIController.hpp"
#include "platform/core/Inspector.hpp"
#include "progress/GameController.hpp"

void StartingFunds::Update() {
    if (done || !settled.Tick()) return;
    // Set before the checks, so a missing controller means no later try.
    done = true;
    if (!GameController::Instance || !UIController::Instance) return;
    const int missing = amount - GameController::Instance->currentMoney;
    if (missing > 0) UIController::Instance->IncrementMoney(missing, 0, MoneyChange::Cause::Grant);
}

void StartingFunds::Inspect(Inspector& in) { in.Field("amount", amount); }
