/*
 * Start collects the buy buttons and sockets and ties the hints to the start screen; LateUpdate
 * then moves the tutorial along by looking at what the player has achieved. LessonDone turns each
 * block into a question about purchases, sockets, parts or time watched. Blocks pass in order, but
 * several can pass in one frame when the player has run ahead. The loops count on OnBlockEnded to
 * raise tutIndex, as nothing here changes it directly.
 */
#include "content/flow/TutorialWiring.hpp"

#include "battle/Zun_BattleController.hpp"
#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Time.hpp"

void TutorialWiring::Start() {
    // Both lists are filled once, so buttons and sockets created later are not noticed.
    for (Kiv_BuyButton* button : scene()->FindObjectsOfType<Kiv_BuyButton>(true)) buttons_.emplace_back(button);
    for (Kiv_Slot* socket : scene()->FindObjectsOfType<Kiv_Slot>(true)) sockets_.emplace_back(socket);
    UIController* ui = UIController::Instance.get();
    const bool titleShown = ui && ui->startPanel && ui->startPanel->activeSelf();
    if (!hints) return;
    if (!titleShown) {
        hints->SetActive(true);
        return;
    }
    hints->SetActive(false);
    // Added after the controller's creation, as the start screen's event only keeps such listeners.
    const Ref<GameObject> holder = hints;
    // The listener holds its own reference to the hints and not this component, and checks that
    // they still exist when it fires.
    ui->onStartScreenDisabled.AddListener([holder] {
        if (holder) holder->SetActive(true);
    });
}

void TutorialWiring::LateUpdate() {
    Kiv_TutorialController* tutorial = Kiv_TutorialController::Instance.get();
    // The battle check also covers WatchedEnough, which uses the instance without looking.
    if (!tutorial || !Zun_BattleController::Instance) return;
    const UIController* ui = UIController::Instance.get();
    const GameObject* won = ui ? ui->levelCompleteScorePanel.get() : nullptr;
    if (won && won->activeSelf()) {
        // The tutorial level is won: whatever lesson was skipped, the tutorial is done.
        while (tutorial->tutIndex < tutorial->BlockCount()) tutorial->OnBlockEnded(0);
        return;
    }
    const int before = tutorial->tutIndex;
    while (tutorial->tutIndex <= kMergeBlock && LessonDone(tutorial->tutIndex)) tutorial->OnBlockEnded(0);
    // Called once, for the block finally reached; blocks passed over in the same frame are never
    // started.
    if (tutorial->tutIndex != before) tutorial->OnBlockStarted(0);
}

// Purchases are counted from the beginning, not per block, so two made early satisfy both buying
// lessons.
bool TutorialWiring::LessonDone(int block) {
    switch (block) {
        case kBuyBlock: return Purchases() >= 1;
        case kDockBlock: return AnyDocked();
        // Buying the second battery already is the sign that the player has seen enough.
        case kWatchBlock: return WatchedEnough() || Purchases() >= 2;
        case kBuyAgainBlock: return Purchases() >= 2;
        case kMergeBlock: return AnyMerged();
        default: return false;
    }
}

// Each call adds a frame's time, so it must run at most once a frame. LateUpdate keeps to that:
// its loop either stops at this block or leaves it for good.
bool TutorialWiring::WatchedEnough() {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    // A negative value means no baseline yet. It is taken on the first call, so earlier kills do
    // not count: with 3 then and 5 now, 2 were watched.
    if (killsAtStart < 0) killsAtStart = battle->GetEnemiesDefeated();
    watched += Time::deltaTime();
    return watched >= watchSeconds || battle->GetEnemiesDefeated() - killsAtStart >= watchKills;
}

int TutorialWiring::Purchases() const {
    int total = 0;
    for (const Ref<Kiv_BuyButton>& button : buttons_)
        if (button) total += button->purchases();
    return total;
}

// Any socket in the scene will do, in a lane or in the circuit.
bool TutorialWiring::AnyDocked() const {
    for (const Ref<Kiv_Slot>& socket : sockets_)
        if (socket && socket->slotted) return true;
    return false;
}

// The tutorial's parts all start at level 1, so one above it was merged.
bool TutorialWiring::AnyMerged() const {
    bool merged = false;
    scene()->ForEachOfType<Kiv_Part>(
        [&](const Kiv_Part* part) {
            // Each part overwrites the flag, so the walk has to end at the first match; the false
            // returned below is for that.
            merged = part->partLevel > 1 && !part->gameObject()->destroyRequested();
            return !merged;
        },
        true);
    return merged;
}

void TutorialWiring::Inspect(Inspector& in) {
    in.Field("hints", hints);
    in.Field("watchSeconds", watchSeconds);
    in.Field("watched", watched);
}
