#include "MoneyLedger.hpp"

using Cause = MoneyChange::Cause;
using Currency = MoneyChange::Currency;

namespace {
// Which way each cause may move which currency: +1 up (or not at all), -1 down, 0 either (sets).
struct Rule {
    Currency currency;
    int direction;
    bool bothCurrencies = false;
};
Rule RuleOf(Cause cause) {
    switch (cause) {
        case Cause::Purchase: return {Currency::Main, -1};
        case Cause::Refund:
        case Cause::Income:
        case Cause::TowerReward:
        case Cause::EnemyReward:
        case Cause::Grant: return {Currency::Main, +1};
        case Cause::LevelReward: return {Currency::Second, +1};
        case Cause::Upgrade: return {Currency::Second, -1};
        case Cause::Load: return {Currency::Main, 0, true};
        case Cause::Restore:
        case Cause::Reset:
        case Cause::Unknown: return {Currency::Main, 0};
    }
    return {Currency::Main, 0};
}
const char* CurrencyName(Currency currency) { return currency == Currency::Main ? "money" : "second currency"; }
}  // namespace

MoneyLedger::MoneyLedger() {
    token_ = GameController::OnMoneyChanged.Subscribe([this](const MoneyChange& change) { Record(change); });
}

MoneyLedger::~MoneyLedger() { GameController::OnMoneyChanged.Unsubscribe(token_); }

void MoneyLedger::Reset() {
    owner_ = nullptr;
    ownerSeen_ = nullptr;
    balance_ = {0, 0};
    fault_.clear();
}

const char* MoneyLedger::Name(Cause cause) {
    switch (cause) {
        case Cause::Unknown: return "unknown";
        case Cause::Purchase: return "purchase";
        case Cause::Refund: return "refund";
        case Cause::Income: return "income";
        case Cause::TowerReward: return "tower reward";
        case Cause::EnemyReward: return "enemy reward";
        case Cause::Grant: return "grant";
        case Cause::LevelReward: return "level reward";
        case Cause::Upgrade: return "upgrade";
        case Cause::Load: return "load";
        case Cause::Restore: return "restore";
        case Cause::Reset: return "reset";
    }
    return "?";
}

// A new controller (a scene loaded, a new run) starts with nothing: its first cause is its load.
// The handle goes empty when its controller is destroyed, so a new one at the same address is
// still seen as new.
void MoneyLedger::Follow() {
    const GameController* gc = GameController::Instance.get();
    if (owner_.get() == gc && ownerSeen_ == gc) return;
    owner_ = GameController::Instance;
    ownerSeen_ = gc;
    balance_ = {0, 0};
}

void MoneyLedger::Record(const MoneyChange& change) {
    Follow();
    ++counts_[change.cause];
    int& balance = balance_[change.currency == Currency::Main ? 0 : 1];
    const auto fail = [&](const std::string& why) {
        if (fault_.empty())
            fault_ = std::string(CurrencyName(change.currency)) + " " + std::to_string(change.before) + " -> " +
                     std::to_string(change.after) + " by " + Name(change.cause) + ": " + why;
    };
    const Rule rule = RuleOf(change.cause);
    if (change.cause == Cause::Unknown) fail("a change with no cause");
    if (!rule.bothCurrencies && change.currency != rule.currency) fail("the wrong currency for its cause");
    if (!change.SetsBalance() && change.before != balance)
        fail("the balance was " + std::to_string(change.before) + " where the recorded causes left " +
             std::to_string(balance));
    const int moved = change.after - change.before;
    if ((rule.direction > 0 && moved < 0) || (rule.direction < 0 && moved > 0)) fail("moved the wrong way");
    // Callers test affordability before they spend: a spend the clamp cut short was not paid for.
    if (rule.direction < 0 && static_cast<long long>(change.before) + change.amount < 0)
        fail("spent " + std::to_string(-change.amount) + " out of " + std::to_string(change.before));
    balance = change.after;
}

std::string MoneyLedger::Check() {
    Follow();
    const GameController* gc = GameController::Instance.get();
    if (gc && fault_.empty()) {
        const int held[2] = {gc->currentMoney, gc->secondCurrency};
        for (int i = 0; i < 2; ++i)
            if (held[i] != balance_[i])
                fault_ = std::string(CurrencyName(i == 0 ? Currency::Main : Currency::Second)) + " is " +
                         std::to_string(held[i]) + " where the recorded causes leave " + std::to_string(balance_[i]) +
                         ": a change of " + std::to_string(held[i] - balance_[i]) + " with no cause";
    }
    // Once told, the account goes on from what is held, so one fault is not reported every frame.
    if (gc) balance_ = {gc->currentMoney, gc->secondCurrency};
    return std::exchange(fault_, std::string());
}
