/*
 * Builds the whole HUD canvas in one pass and hands its panels and texts to the UIController found
 * in the settings, while the buttons and layers that other builders need go back in Result.
 * Siblings are drawn in the order they are made, so the order of steps in Build decides what
 * covers what. Clicks wired here pass through OnClick, which plays the sound and then runs an
 * action that looks up or tests its target at that moment.
 */
#include "content/scenes/HudBuilder.hpp"
#include "content/feedback/QuietUnderPanels.hpp"
#include "content/feedback/WinStars.hpp"

#include <functional>
#include <string>

#include "battle/UpgradeButtonController.hpp"
#include "board/Kiv_BuyButton.hpp"
#include "content/data/ContentData.hpp"
#include "content/scenes/Templates.hpp"
#include "content/scenes/UiKit.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "interface/UIController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
const Color kPanelDim{0.02f, 0.03f, 0.08f, 0.78f};
const Color kGold{1, 0.85f, 0.3f, 1};
const Color kHammer{0.75f, 0.6f, 1, 1};

// Every control clicks audibly, then does its work.
void OnClick(Button* button, const Ref<Qor_AudioManager>& audio, std::function<void()> action) {
    // The action must not be empty, as calling an empty std::function throws. Without an audio
    // manager only the sound is skipped. The sound comes before the action, so it is asked for
    // even when the action goes on to restart the level.
    button->onClick.AddListener([audio, action = std::move(action)] {
        if (audio) audio->PlayEffect(audio->rippleClip, 0.6f);
        action();
    });
}

// A settings toggle: child 0 its face, child 1 the mark shown while the setting is off.
GameObject* Toggle(const std::string& name, Transform* parent, float x, const std::string& label) {
    // The child numbers come from the order of creation, so Face has to be made first and Off
    // second; anything made between them would take index 1. Off carries its own text as a child,
    // so switching that one object shows or hides the whole mark. It starts inactive, so the
    // toggle reads as on.
    Button* button = UiKit::MakeButton({.name = name, .parent = parent, .position = {x, 0}, .size = {300, 120}},
                                       {.color = Color(0.2f, 0.55f, 0.35f, 1)});
    GameObject* object = button->gameObject();
    UiKit::Label({.name = "Face", .parent = object->transform(), .stretch = true}, {.text = label, .fontSize = 40});
    Image* off = UiKit::Panel({.name = "Off", .parent = object->transform(), .stretch = true, .active = false},
                              Color(0.55f, 0.1f, 0.1f, 0.85f));
    UiKit::Label({.name = "Text", .parent = off->transform(), .stretch = true},
                 {.text = label + " OFF", .fontSize = 36});
    return object;
}

// A low shop band: every pixel it gives back goes to the board and the fight above it.
constexpr float kShopButtonHeight = 170;
// The buttons are anchored to the bottom edge and placed by their centre: 30 + 85 = 115, so they
// reach from 30 to 200 above the edge. A change of height keeps the margin of 30.
constexpr float kShopButtonY = 30 + kShopButtonHeight / 2;

Kiv_BuyButton* ShopButton(const std::string& name, Transform* shop, float x, Kiv_PartType type, int cost, int step,
                          const std::string& label, Color color) {
    Button* control = UiKit::MakeButton({.name = name,
                                         .parent = shop,
                                         .anchor = {0.5f, 0},
                                         .position = {x, kShopButtonY},
                                         .size = {330, kShopButtonHeight}},
                                        {.color = color});
    Transform* t = control->transform();
    UiKit::Label({.name = "Label", .parent = t, .position = {0, 42}, .size = {320, 70}},
                 {.text = label, .fontSize = 40});
    UiKit::Label({.name = "Dollar", .parent = t, .position = {-80, -32}, .size = {60, 80}},
                 {.text = "$", .fontSize = 56, .color = kGold});
    // The label shows the same starting cost that the component gets below, so the two agree from
    // the first frame.
    Text* cost_ = UiKit::Label({.name = "CostText", .parent = t, .position = {20, -32}, .size = {200, 80}},
                               {.text = std::to_string(cost), .fontSize = 56});
    // No click listener is added here: the component sits on the button's own object and is handed
    // the button, the label, the cost and the amount the cost steps by.
    auto* buy = control->gameObject()->AddComponent<Kiv_BuyButton>();
    buy->type = type;
    buy->button = control;
    buy->cost = cost;
    buy->incrementAmount = step;
    buy->costTxt = cost_;
    return buy;
}

UpgradeButtonController* UpgradeButton(const std::string& name, Transform* parent, float x, UpgradeType type,
                                       const std::string& label) {
    Button* control = UiKit::MakeButton({.name = name, .parent = parent, .position = {x, 0}, .size = {300, 260}},
                                        {.color = Color(0.35f, 0.25f, 0.6f, 1)});
    Transform* t = control->transform();
    UiKit::Label({.name = "Label", .parent = t, .position = {0, 85}, .size = {290, 60}},
                 {.text = label, .fontSize = 36});
    UiKit::Label({.name = "LvlCaption", .parent = t, .position = {-70, 15}, .size = {120, 60}},
                 {.text = "Lvl", .fontSize = 36});
    Text* level = UiKit::Label({.name = "LevelText", .parent = t, .position = {50, 15}, .size = {120, 60}},
                               {.text = "1", .fontSize = 44});
    Text* price = UiKit::Label({.name = "PriceText", .parent = t, .position = {0, -70}, .size = {290, 70}},
                               {.text = "20", .fontSize = 48, .color = kHammer});
    // The controller gets its type, its button and the two labels, but no level or price. The "1"
    // and "20" above are mere starting texts, not values that anything is computed from.
    auto* upgrade = control->gameObject()->AddComponent<UpgradeButtonController>();
    upgrade->upgradeType = type;
    upgrade->button = control;
    upgrade->upgradeLevelText = level;
    upgrade->upgradePriceText = price;
    return upgrade;
}

// Makes the start screen and fills in the controller's start panel, settings panel, hint and
// toggles. Build must call it before it lists the panels for QuietUnderPanels.
void StartScreen(HudBuilder::Result& r, UIController& ui, const Ref<Qor_AudioManager>& audio, const HudDesc& desc) {
    Transform* hud = r.hud->transform();
    GameObject* start = UiKit::Panel({.name = "StartScreen", .parent = hud, .stretch = true}, kPanelDim)->gameObject();
    ui.startPanel = start;
    Transform* s = start->transform();
    UiKit::Label({.name = "Title", .parent = s, .anchor = {0.5f, 1}, .position = {0, -330}, .size = {1000, 170}},
                 {.text = desc.title, .fontSize = 130, .color = kGold});
    // The controller keeps the label's object here and not its Text, so it can switch the hint on
    // or off but has to look up the component to change its words.
    ui.tapToStartTxt =
        UiKit::Label({.name = "Hint", .parent = s, .anchor = {0.5f, 1}, .position = {0, -470}, .size = {1000, 90}},
                     {.text = desc.hint, .fontSize = 44})
            ->gameObject();
    r.playButton = UiKit::MakeButton({.name = "PlayButton", .parent = s, .position = {0, 120}, .size = {520, 200}},
                                     {.color = Color(0.15f, 0.7f, 0.3f, 1), .label = "PLAY", .fontSize = 90});
    // The listeners outlive this call, so they hold a Ref made from the reference and test it at
    // each click.
    Ref<UIController> uiRef = &ui;
    OnClick(r.playButton, audio, [uiRef] {
        if (uiRef) uiRef->DeactivateStartPanel();
    });

    GameObject* toggles = UiKit::Node({.name = "Toggles", .parent = s, .position = {0, -130}, .size = {700, 130}});
    // The settings panel is no screen of its own but this row inside the start screen, so it
    // disappears with the start panel even while it is itself active.
    ui.settingsPanel = toggles;
    ui.sfxBtn = Toggle("SfxButton", toggles->transform(), -170, "SOUND");
    ui.vibrationBtn = Toggle("VibrationButton", toggles->transform(), 170, "VIBRATE");
    // Toggle hands back the object and not the button, but it made the button on that same object,
    // so the lookup finds it.
    OnClick(ui.sfxBtn->GetComponent<Button>(), audio, [uiRef] {
        if (uiRef) uiRef->OnSFXButton();
    });
    OnClick(ui.vibrationBtn->GetComponent<Button>(), audio, [uiRef] {
        if (uiRef) uiRef->OnVibrateButton();
    });

    // Without upgrades, the buttons in Result are left unassigned and whoever takes them must
    // allow for that. Anything added below this line is skipped as well.
    if (!desc.upgrades) return;
    GameObject* upgrades = UiKit::Node(
        {.name = "Upgrades", .parent = s, .anchor = {0.5f, 0}, .position = {0, 330}, .size = {1000, 280}});
    UiKit::Label({.name = "Caption", .parent = upgrades->transform(), .position = {0, 185}, .size = {900, 70}},
                 {.text = "UPGRADES (hammers)", .fontSize = 40, .color = kHammer});
    // The index in Result follows the order on screen: fire rate, health, speed. Spaced by 330 and
    // 300 wide, the buttons leave gaps of 30.
    r.upgradeButtons[0] = UpgradeButton("FireRateButton", upgrades->transform(), -330, UpgradeType::FireRate,
                                        "FIRE RATE");
    r.upgradeButtons[1] = UpgradeButton("HealthButton", upgrades->transform(), 0, UpgradeType::Health, "BASE HP");
    r.upgradeButtons[2] = UpgradeButton("SpeedButton", upgrades->transform(), 330, UpgradeType::Speed, "SPEED");
}

// The reward's "x N" reads from just right of the middle, with the hammer that it pays beside it.
Text* Reward(Transform* panel, float y) {
    UiKit::Label({.name = "RewardIcon", .parent = panel, .position = {-90, y}, .size = {120, 120}},
                 {.text = "⚒", .fontSize = 100, .color = kHammer});
    // The text is 800 wide and centred on x 370, so it starts at 370 - 400 = -30, just where the
    // icon ends (-90 + 60). Being left aligned, a longer number grows away from the icon.
    return UiKit::Label({.name = "RewardText", .parent = panel, .position = {370, y}, .size = {800, 120}},
                        {.text = "x 0", .fontSize = 90, .color = kHammer, .alignment = TextAlignment::Left});
}

// Three star slots in a row, each an empty star with its filled one over it (child 1), off.
struct Stars {
    // Two ways to reach the same row: `holder` is the parent for code that walks the children,
    // `lit` the filled stars from left to right. The won panel uses the list, the lost panel the
    // holder.
    Transform* holder;
    std::vector<Ref<GameObject>> lit;
};
Stars StarSlots(Transform* panel, float y) {
    GameObject* stars = UiKit::Node({.name = "Stars", .parent = panel, .position = {0, y}, .size = {700, 180}});
    Stars out{stars->transform(), {}};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -220, 0 and 220, so the row is centred on the panel, with gaps of 60
        // between slots 160 wide.
        GameObject* slot = UiKit::Node({.name = "Star_" + std::to_string(i),
                                        .parent = stars->transform(),
                                        .position = {-220.0f + 220.0f * static_cast<float>(i), 0},
                                        .size = {160, 160}});
        UiKit::Label({.name = "Empty", .parent = slot->transform(), .stretch = true},
                     {.text = "★", .fontSize = 170, .color = Color(0.25f, 0.25f, 0.3f, 1)});
        // The filled star is made after the empty one, which both draws it on top and makes it
        // child 1. It starts inactive, so a fresh row shows no stars earned.
        out.lit.emplace_back(
            UiKit::Label({.name = "Lit", .parent = slot->transform(), .stretch = true, .active = false},
                         {.text = "★", .fontSize = 170, .color = kGold})
                ->gameObject());
    }
    return out;
}

// Makes the panels for a level's end, each of them inactive until something shows it. The rewards
// start at "x 0", and the controller keeps the texts to fill in.
void EndPanels(HudBuilder::Result& r, UIController& ui, const Ref<Qor_AudioManager>& audio, const HudDesc& desc) {
    Transform* hud = r.hud->transform();
    GameObject* win = UiKit::Panel({.name = "LevelComplete", .parent = hud, .stretch = true, .active = false},
                                   kPanelDim)
                          ->gameObject();
    ui.levelCompleteScorePanel = win;
    UiKit::Label({.name = "Title", .parent = win->transform(), .position = {0, 520}, .size = {1000, 160}},
                 {.text = "LEVEL COMPLETE!", .fontSize = 100, .color = kGold});
    win->AddComponent<WinStars>()->lit = StarSlots(win->transform(), 330).lit;
    ui.secondaryCurrencyOnVictoryTxt = Reward(win->transform(), 150);
    r.nextButton =
        UiKit::MakeButton({.name = "NextButton", .parent = win->transform(), .position = {0, -150}, .size = {560, 200}},
                          {.color = Color(0.15f, 0.7f, 0.3f, 1), .label = "NEXT LEVEL", .fontSize = 70});
    // The controller is looked up at the click and not captured, so it need not exist while the
    // HUD is being built. If there is none, the click just makes its sound.
    OnClick(r.nextButton, audio, [] {
        if (GameController::Instance) GameController::Instance->OnNextButton();
    });

    GameObject* lose =
        UiKit::Panel({.name = "LevelFailed", .parent = hud, .stretch = true, .active = false}, kPanelDim)->gameObject();
    // Go by the title and not by the field: levelCompleteStarsPanel holds the panel for a lost
    // level, and levelCompleteScorePanel the one for a won level.
    ui.levelCompleteStarsPanel = lose;
    UiKit::Label({.name = "Title", .parent = lose->transform(), .position = {0, 470}, .size = {1000, 160}},
                 {.text = "BASE DESTROYED", .fontSize = 96, .color = Color(1, 0.4f, 0.35f, 1)});
    ui.endStarsHolder = StarSlots(lose->transform(), 290).holder;
    GameObject* confetti = UiKit::Node({.name = "Confetti", .parent = lose->transform(), .position = {0, 500}});
    // With no play on awake and a rate of 0, the system emits nothing by itself; once played, it
    // gives a single burst of 40.
    auto* burst = confetti->AddComponent<ParticleSystem>();
    burst->playOnAwake = false;
    burst->burstCount = 40;
    burst->rateOverTime = 0;
    ui.confettiBurst = burst;
    ui.secondaryCurrencyOnDefeatTxt = Reward(lose->transform(), 120);
    // A lost level is when the upgrades help: the hammers just paid buy them on the start screen
    // that RETRY opens.
    if (desc.upgrades)
        UiKit::Label({.name = "UpgradeHint", .parent = lose->transform(), .position = {0, -10}, .size = {1000, 90}},
                     {.text = "Spend ⚒ on UPGRADES before you retry", .fontSize = 50, .color = kHammer});
    // RETRY calls the same RestartLevel as the small RESTART button shown during play, so a change
    // to that method affects both.
    r.retryButton = UiKit::MakeButton(
        {.name = "RetryButton", .parent = lose->transform(), .position = {0, -200}, .size = {520, 200}},
        {.color = Color(0.85f, 0.45f, 0.15f, 1), .label = "RETRY", .fontSize = 80});
    OnClick(r.retryButton, audio, [] {
        if (GameController::Instance) GameController::Instance->RestartLevel();
    });

    GameObject* over =
        UiKit::Panel({.name = "GameOver", .parent = hud, .stretch = true, .active = false}, kPanelDim)->gameObject();
    ui.gameOverPanel = over;
    UiKit::Label({.name = "Title", .parent = over->transform(), .size = {1000, 160}},
                 {.text = "GAME OVER", .fontSize = 110});
    // Made after the start screen and the three end panels, the black fade covers them when it is
    // active. The money panel and the guide button come after it and so would be drawn over it.
    ui.fadePanel =
        UiKit::Panel({.name = "Fade", .parent = hud, .stretch = true, .active = false}, Color::black())->gameObject();
    ui.totalMoneyPanel = UiKit::Node({.name = "MoneyPanel", .parent = hud, .stretch = true, .active = false});
    Button* guide = UiKit::MakeButton({.name = "GuideButton",
                                       .parent = hud,
                                       .anchor = {0, 0.5f},
                                       .position = {110, 0},
                                       .size = {140, 140},
                                       .active = false},
                                      {.label = "?", .fontSize = 80});
    guide->gameObject()->AddComponent<Animator>()->AddState("Qor_Guide_Close", 0.5f, false);
    ui.guideBtn = guide->gameObject();
}
}  // namespace

HudBuilder::Result HudBuilder::Build(const SettingsBuilder::Result& settings, const HudDesc& desc) {
    Result r;
    // The controller is used without a test, so the settings must have been built with one before
    // this call. The audio manager may be absent, since OnClick tests it.
    UIController& ui = *settings.ui;
    const Ref<Qor_AudioManager> audio = settings.audio;
    r.hud = UiKit::Canvas("HUD", 0);
    Transform* hud = r.hud->transform();

    UiKit::Panel({.name = "TopBar", .parent = hud, .anchor = {0.5f, 1}, .position = {0, -75}, .size = {1080, 150}},
                 Color(0.03f, 0.05f, 0.12f, 0.7f));
    UiKit::Label({.name = "MoneyIcon", .parent = hud, .anchor = {0, 1}, .position = {60, -70}, .size = {70, 90}},
                 {.text = "$", .fontSize = 70, .color = kGold});
    // The text's left end is at 250 - 150 = 100, just past the icon, which ends at 60 + 35 = 95.
    // Left alignment keeps the sum beside its sign however many digits it has.
    ui.totalMoneyTxt =
        UiKit::Label({.name = "MoneyText", .parent = hud, .anchor = {0, 1}, .position = {250, -70}, .size = {300, 90}},
                     {.text = "0", .fontSize = 60, .color = kGold, .alignment = TextAlignment::Left});
    ui.levelText =
        UiKit::Label({.name = "LevelText", .parent = hud, .anchor = {0.5f, 1}, .position = {0, -70}, .size = {360, 90}},
                     {.text = "LEVEL 1", .fontSize = 60});
    UiKit::Label({.name = "HammerIcon", .parent = hud, .anchor = {1, 1}, .position = {-250, -70}, .size = {80, 90}},
                 {.text = "⚒", .fontSize = 66, .color = kHammer});
    ui.secondCurrencyTxt = UiKit::Label(
        {.name = "SecondCurrencyText", .parent = hud, .anchor = {1, 1}, .position = {-120, -70}, .size = {190, 90}},
        {.text = "0", .fontSize = 56, .color = kHammer, .alignment = TextAlignment::Left});

    // The income rate and the restart button hang under this node, which starts inactive, so they
    // come and go together through ui.hudPanel. The top bar's texts are children of the canvas and
    // do not depend on it.
    GameObject* play = UiKit::Node({.name = "Play", .parent = hud, .stretch = true, .active = false});
    ui.hudPanel = play;
    ui.incomeRateTxt = UiKit::Label(
        {.name = "IncomeRateText",
         .parent = play->transform(),
         .anchor = {0, 1},
         .position = {190, -180},
         .size = {300, 60}},
        {.text = "$0/s", .fontSize = 40, .color = Color(0.6f, 1, 0.6f, 1), .alignment = TextAlignment::Left});
    r.restartButton = UiKit::MakeButton({.name = "RestartButton",
                                         .parent = play->transform(),
                                         .anchor = {1, 1},
                                         .position = {-110, -200},
                                         .size = {180, 80}},
                                        {.color = Color(0.4f, 0.4f, 0.5f, 0.9f), .label = "RESTART", .fontSize = 30});
    OnClick(r.restartButton, audio, [] {
        if (GameController::Instance) GameController::Instance->RestartLevel();
    });

    r.shop = UiKit::Node({.name = "Shop", .parent = hud, .stretch = true});
    // The controller's buyButton is this whole node, so switching it affects all three shop
    // buttons at once. The node is a sibling of Play and is active from the start.
    ui.buyButton = r.shop;
    // Prices are matched by position: entry 0 is the battery, 1 the lamp and 2 the transformer.
    // The content data must keep that order, as nothing here checks it.
    const std::array<ContentData::ShopPrice, 3>& prices = ContentData::Current().shop;
    // The battery is the part type Soldier. The three buttons, 330 wide and 355 apart, leave gaps
    // of 25 and reach from -520 to 520, inside the top bar's width of 1080.
    r.buyButtons[0] = ShopButton("BatteryButton", r.shop->transform(), -355, Kiv_PartType::Soldier, prices[0].price,
                                 prices[0].step, "BATTERY", Color(0.15f, 0.55f, 0.3f, 1));
    r.buyButtons[1] = ShopButton("LampButton", r.shop->transform(), 0, Kiv_PartType::Lamp, prices[1].price,
                                 prices[1].step, "LAMP", Color(0.7f, 0.55f, 0.15f, 1));
    r.buyButtons[2] = ShopButton("TransformerButton", r.shop->transform(), 355, Kiv_PartType::Transformer,
                                 prices[2].price, prices[2].step, "TRANSFORMER", Color(0.45f, 0.3f, 0.75f, 1));

    // Words, notices and flying coins are drawn before the start screen and the end panels, so
    // a panel that opens lies over whatever still floats or flies and nothing is read over it.
    ui.expressionStaticHolder = UiKit::Node({.name = "Expressions", .parent = hud, .stretch = true})->transform();
    // These empty layers are handed out for other code to fill. Among themselves they are drawn in
    // this order, so effects pass over lessons, and lessons over notices.
    r.notices = UiKit::Node({.name = "Notices", .parent = hud, .stretch = true})->transform();
    r.lessons = UiKit::Node({.name = "Lessons", .parent = hud, .stretch = true})->transform();
    r.effects = UiKit::Node({.name = "Effects", .parent = hud, .stretch = true})->transform();
    StartScreen(r, ui, audio, desc);
    EndPanels(r, ui, audio, desc);
    // This has to follow StartScreen and EndPanels, because it copies the panel pointers that
    // those two calls set. A new panel that should quiet the layers must be added to this list,
    // and a new layer to the one below.
    auto* quiet = r.hud->AddComponent<QuietUnderPanels>();
    quiet->panels = {ui.startPanel, ui.settingsPanel, ui.levelCompleteScorePanel, ui.levelCompleteStarsPanel,
                     ui.gameOverPanel};
    quiet->layers = {ui.expressionStaticHolder->gameObject(), r.notices->gameObject(), r.lessons->gameObject(),
                     r.effects->gameObject()};

    // The rest gives the controller its material for pop-ups: templates that are not placed on
    // this canvas, and the words and colours to use with them. The lists differ in length, with
    // four positive words but three negative ones, so an index chosen for one list may be out of
    // range in another.
    const Templates::Set& templates = Templates::Get();
    ui.expressionTxtPositive = templates.floatingText;
    ui.expressionStaticTxt = templates.staticExpression;
    ui.cashExpression = templates.cashPopup;
    ui.expressionTextsPositive = {"Nice!", "Great!", "Awesome!", "Zap!"};
    ui.expressionTextsNegative = {"Ouch!", "Hold the line!", "Careful!"};
    ui.expressionPerfectTexts = {"Good!", "Great!", "Perfect!", "Electric!"};
    ui.expressionColors = {Color(0.5f, 1, 0.5f, 1), Color(0.5f, 0.9f, 1, 1), Color(1, 0.9f, 0.4f, 1), Color::white()};
    ui.expressionPerfectColors = {Color(0.6f, 1, 0.6f, 1), Color(0.5f, 0.9f, 1, 1), Color(1, 0.85f, 0.3f, 1),
                                  Color(1, 0.5f, 1, 1)};
    return r;
}
