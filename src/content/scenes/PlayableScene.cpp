/*
 * Assembles a playable scene from the builders, each filling its part of one Result that later
 * steps read. Build makes the settings, HUD, board, battle and circuit in a fixed order, then ties
 * two circuit events to sounds. AddHelpers hands the HUD, audio and UI pointers of that Result to
 * the feedback and flow components on a separate object, so it must run after Build.
 */
#include "content/scenes/PlayableScene.hpp"

#include "board/Kiv_BuyButton.hpp"
#include "circuit/Kiv_CircuitManager.hpp"
#include "content/feedback/BoostTrail.hpp"
#include "content/feedback/FullBoardNotice.hpp"
#include "content/feedback/GameMoments.hpp"
#include "content/feedback/MergeHints.hpp"
#include "content/feedback/MoneyFlight.hpp"
#include "content/flow/BattleStarter.hpp"
#include "content/flow/BoostLesson.hpp"
#include "content/flow/FreeBatteryGrant.hpp"
#include "content/scenes/UiKit.hpp"
#include "content/scenes/WorldKit.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

PlayableScene::Result PlayableScene::Build(const PlayableDesc& desc) {
    Result r;
    r.settings = SettingsBuilder::Build({});
    r.hud = HudBuilder::Build(r.settings, desc.hud);
    r.board = BoardBuilder::BuildStage();
    BoardBuilder::BuildBoard(r.board, {});
    BattleBuilder::BuildUpgrades(r.battle);
    BattleBuilder::BuildStrips(r.battle);
    BattleBuilder::BuildEnemySide(r.battle, desc.battle);
    // The sockets come from the battle result filled by the calls above, so the circuit can't be
    // built before them.
    r.circuit = CircuitBuilder::Build(desc.circuit, r.battle.sockets);

    // The listeners capture this Ref by value because r is a local and they run later; the test in
    // each one skips the sound if the manager is gone.
    Ref<Qor_AudioManager> audio = r.settings.audio;
    r.circuit.manager->OnBoosted.AddListener([audio] {
        if (audio) audio->PlayRipple();
    });
    r.circuit.manager->OnZoneUpdated.AddListener([audio] {
        if (audio) audio->PlayEffect(audio->cheerClip, 0.8f);
    });
    return r;
}

void PlayableScene::AddHelpers(Result& r) {
    GameObject* helpers = WorldKit::Object({.name = "SceneHelpers"});
    // Index 0 is the battery, by the array's order of battery, lamp, transformer.
    helpers->AddComponent<FreeBatteryGrant>()->batteryButton = r.hud.buyButtons[0];
    auto* moments = helpers->AddComponent<GameMoments>();
    moments->audio = r.settings.audio;
    moments->effects = r.hud.effects;
    auto* coins = helpers->AddComponent<MoneyFlight>();
    coins->effects = r.hud.effects;
    // Read through the UIController, so this relies on HudBuilder having wired its fields already.
    coins->counter = r.settings.ui->totalMoneyTxt;
    coins->audio = r.settings.audio;
    helpers->AddComponent<BoostTrail>()->effects = r.hud.effects;
    helpers->AddComponent<FullBoardNotice>()->notices = r.hud.notices;
    helpers->AddComponent<BattleStarter>();
    helpers->AddComponent<MergeHints>();

    // The boost's banner takes the tutorial hints' place under the HUD, on the lessons' layer,
    // which gives way to every panel.
    GameObject* banner = UiKit::Panel({.name = "BoostLesson",
                                       .parent = r.hud.lessons,
                                       .anchor = {0.5f, 1},
                                       .position = {0, -320},
                                       .size = {1000, 140},
                                       .active = false},
                                      Color(0.05f, 0.08f, 0.2f, 0.85f))
                             ->gameObject();
    banner->GetComponent<Graphic>()->raycastTarget = false;  // the tap it asks for lands on the floor
    UiKit::Label({.name = "Text", .parent = banner->transform(), .stretch = true},
                 {.text = BoostLesson::kText, .fontSize = 46});
    // The banner starts inactive, and its label is a child, so activating the banner shows both.
    helpers->AddComponent<BoostLesson>()->banner = banner;
}
