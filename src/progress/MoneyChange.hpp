#pragma once

// One change of either currency and what made it. GameController tells its listeners of each one,
// so a check can account for every coin a player gains or loses: a change without a known cause
// is how money gets farmed.
struct MoneyChange {
    enum class Currency { Main, Second };
    enum class Cause {
        Unknown,      // a caller that named no cause (tests, tools)
        Purchase,     // a part, a socket or a zone bought
        Refund,       // a part thrown in the bin
        Income,       // a lit lamp's pay
        TowerReward,  // a tower destroyed
        EnemyReward,  // an enemy killed
        Grant,        // money a scene hands out (the tutorial's starting funds)
        LevelReward,  // the second currency a won or lost level pays
        Upgrade,      // the second currency spent on an upgrade
        Load,         // the stored progress read at a scene's start
        Restore,      // the circuit save's balance put back with the board
        Reset,        // a level or the tutorial starting from nothing
    };

    Currency currency = Currency::Main;
    Cause cause = Cause::Unknown;
    int amount = 0;  // what was asked: the change, or the balance a load, restore or reset sets
    int before = 0;
    int after = 0;

    // A load, a restore or a reset sets the balance; every other cause adds to it.
    bool SetsBalance() const { return cause == Cause::Load || cause == Cause::Restore || cause == Cause::Reset; }
};
