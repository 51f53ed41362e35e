#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/storage/Json.hpp"

class Zun_EnemyTower;

// The auto-player's record for the balance lab, as JSON lines: one "attempt" line per level
// attempt (how it ended, its game time, the money and second currency before and after, what
// the player did) and a "timeline" line every few game seconds (money, income rate, second
// currency, upgrade levels, where the money came from). The human account is separate.
//
// Where the money came from is worked out by watching, as the game does not label its
// payments: a fallen tower pays its reward, a defeated enemy its income, and what remains of
// the money's rise, once the player's own spending and refunds are taken out, is the lamps'.
class PlayRecord {
public:
    struct Actions {  // running totals of what the player did
        int bought = 0;
        int merged = 0;
        int docked = 0;
        int lost = 0;  // parts thrown in the bin
        int upgrades = 0;
        long long spent = 0;     // money on parts, sockets and zones
        long long refunded = 0;  // money back from the bin
    };

    static constexpr float kTimelineSeconds = 5;
    static constexpr float kDeadEndSeconds = 15;  // nothing to go on with for this long: a dead end
    // Nothing affordable to buy, no pair to merge, no part to dock for longer than this: waiting.
    static constexpr float kWaitSeconds = 5;

    explicit PlayRecord(std::FILE* out) : out_(out) {}

    void OnSceneEntered(int scene);
    // The start screen has settled: the attempt's "before" figures are taken here.
    void OnStartScreen(const Actions& actions);
    void OnPlay();
    void OnAttemptEnded(bool won, bool idle, const Actions& actions);
    // After every frame.
    void Tick(const Actions& actions);

private:
    struct Income {
        long long towers = 0;
        long long enemies = 0;
        long long lamps = 0;
    };
    struct Tower {
        Ref<Zun_EnemyTower> tower;
        bool paid = false;
    };

    void Watch(const Actions& actions);
    Income Total() const;
    bool NothingToGoOn() const;
    bool NothingToDo() const;
    void EndWait();
    void Write(const std::string& line);

    std::FILE* out_;
    int scene_ = -1;
    bool started_ = false;  // this scene's start screen was seen
    bool playing_ = false;
    float playedAt_ = 0;
    int moneyBefore_ = 0;
    int progressedBefore_ = 0;  // the level count when the try began
    int secondBefore_ = 0;
    int secondAtPlay_ = 0;  // what is left once the start screen's upgrades are bought
    Json pricesAtPlay_;
    Actions before_;
    Income sceneIncome_;  // since the start screen of this scene
    Income earlier_;      // of the scenes before
    int sceneMoneyBase_ = 0;
    Actions sceneActionsBase_;
    int defeatedSeen_ = 0;
    std::vector<Tower> towers_;
    float nextTimeline_ = 0;
    float stuckSince_ = -1;
    float waitSince_ = -1;
    double waited_ = 0;  // this attempt's stretches of waiting, each longer than kWaitSeconds
    bool deadEnd_ = false;
};
