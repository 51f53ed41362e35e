#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Ref.hpp"
#include "progress/GameController.hpp"
#include "progress/MoneyChange.hpp"

// Keeps the account of both currencies as the game tells GameController's listeners of each
// change, and finds what the account cannot explain: a balance that moved without a recorded
// cause, a change whose cause names none, a cause that moves money the wrong way or in the wrong
// currency, or a purchase the balance could not pay for.
class MoneyLedger {
public:
    MoneyLedger();
    ~MoneyLedger();
    MoneyLedger(const MoneyLedger&) = delete;
    MoneyLedger& operator=(const MoneyLedger&) = delete;

    // Starts the account afresh (a new game with an empty store).
    void Reset();
    // After a frame: the controller's balances must be where the recorded causes took them.
    // Returns the first fault since the last call, or empty.
    std::string Check();

    // How many changes each cause made, for the figures.
    const std::map<MoneyChange::Cause, long long>& Counts() const { return counts_; }
    static const char* Name(MoneyChange::Cause cause);

private:
    void Record(const MoneyChange& change);
    void Follow();

    std::uint64_t token_ = 0;
    Ref<GameController> owner_;
    const GameController* ownerSeen_ = nullptr;
    std::array<int, 2> balance_{0, 0};  // a controller starts with nothing until it loads
    std::string fault_;
    std::map<MoneyChange::Cause, long long> counts_;
};
