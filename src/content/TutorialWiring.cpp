/*
 * Closes tutorial blocks that need an outside push, by calling the tutorial controller from a
 * per-frame check. The win panel is looked at first; only then do the time and kills of the watch
 * block count.
 */
#include "content/TutorialWiring.hpp"

#include "battle/Zun_BattleController.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/time/Time.hpp"

void TutorialWiring::Update() {
    Kiv_TutorialController* tutorial = Kiv_TutorialController::Instance.get();
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    if (!tutorial || !battle) return;
    const UIController* ui = UIController::Instance.get();
    const GameObject* won = ui ? ui->levelCompleteScorePanel.get() : nullptr;
    // The loop relies on OnBlockEnded moving tutIndex forward; otherwise it would not end.
    if (won && won->activeSelf()) {
        // The tutorial level is won: whatever lesson was skipped, the tutorial is done.
        while (tutorial->tutIndex < tutorial->BlockCount()) tutorial->OnBlockEnded(0);
        return;
    }
    if (tutorial->tutIndex != kWatchBlock) return;
    // -1 means no baseline yet. With 3 kills at the block's first frame, the fifth kill gives 5 -
    // 3 = 2 and ends it.
    if (killsAtStart < 0) killsAtStart = battle->GetEnemiesDefeated();
    watched += Time::deltaTime();
    if (watched >= watchSeconds || battle->GetEnemiesDefeated() - killsAtStart >= watchKills) {
        tutorial->OnBlockEnded(0);
        tutorial->OnBlockStarted(0);
    }
}

void TutorialWiring::Inspect(Inspector& in) {
    in.Field("watchSeconds", watchSeconds);
    in.Field("watched", watched);
}
