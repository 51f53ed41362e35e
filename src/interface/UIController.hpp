/*
 * Declares the overlay controller that other code reaches through Instance. Most members are
 * references to scene objects, listed for the inspector by Inspect; the private fields hold what
 * must last between calls. Operations returning void act at once and start any coroutine they
 * need, whereas those returning Routine describe timed work that has to be started as a coroutine.
 * Awake must have run before Instance or the looked-up references are used.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"
#include "progress/MoneyChange.hpp"

class GameObject;
class Transform;
class Text;
class Image;
class ParticleSystem;
class GameManager;
class GameController;
class Qor_AudioManager;

// The screen overlay's singleton: heads-up display, start/settings/end panels, the guide button
// and the money counter that animates every change of the main currency.
class UIController : public MonoBehaviour {
public:
    // Set in Awake and cleared in OnDestroy, so it can be null early in a scene and after the
    // controller is gone.
    static inline Ref<UIController> Instance;

    Ref<GameManager> manager;
    // Holds the real balance. May still be null after Awake; IncrementMoney and UpdateLevelStats
    // then retry through GameController::Instance.
    Ref<GameController> gc;
    Ref<Qor_AudioManager> audioManager;
    Ref<GameObject> levelCompleteScorePanel;
    Ref<GameObject> levelCompleteStarsPanel;
    Ref<GameObject> gameOverPanel;
    Ref<GameObject> hudPanel;
    // Shown instead of hudPanel when the start panel closes on a bonus level.
    Ref<GameObject> hudBonusPanel;
    Ref<GameObject> startPanel;
    Ref<GameObject> fadePanel;
    Ref<GameObject> settingsPanel;
    Ref<GameObject> tapToStartTxt;
    Ref<GameObject> tutorialPanel;
    Ref<GameObject> expressionTxtPositive;
    Ref<GameObject> expressionStaticTxt;
    Ref<GameObject> cashExpression;
    Ref<Transform> expressionStaticHolder;
    std::vector<std::string> expressionTextsPositive;
    std::vector<std::string> expressionTextsNegative;
    std::vector<std::string> expressionPerfectTexts;
    std::vector<Color> expressionColors;
    std::vector<Color> expressionPerfectColors;
    Ref<Text> levelText;
    Ref<Text> levelCompleteText;
    Ref<Image> progressBarFill;
    Ref<GameObject> buyButton;
    Ref<Text> currentScoreTxt;
    Ref<Text> highScoreTxt;
    Ref<Text> rewardPointsTxt;
    Ref<GameObject> newHighScoreSign;
    // Its first three children are the star slots, in the order they light up; each needs at least
    // two children, the second being the one switched on.
    Ref<Transform> endStarsHolder;
    Ref<Text> secondaryCurrencyOnDefeatTxt;
    Ref<Text> secondaryCurrencyOnVictoryTxt;
    Ref<Text> totalMoneyTxt;
    Ref<Text> incomeMoneyTxt;
    Ref<GameObject> totalMoneyPanel;
    Ref<Text> incomeRateTxt;
    Ref<Text> secondCurrencyTxt;
    Ref<GameObject> guideBtn;
    Ref<GameObject> gdprBtn;
    Ref<GameObject> vibrationBtn;
    Ref<GameObject> sfxBtn;
    Ref<ParticleSystem> confettiBurst;
    // Raised at the end of DeactivateStartPanel. Awake replaces it with an empty event, so a
    // listener added earlier is lost.
    SceneEvent<> onStartScreenDisabled;

    UIController() = default;
    UIController(const UIController&) = default;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

    void UpdateLevelStats();
    // A negative `income` is a purchase. `delay` is in seconds and postpones the counter, not the
    // change of balance.
    void IncrementMoney(int income, float delay, MoneyChange::Cause cause = MoneyChange::Cause::Unknown);
    // `startMoney` is the balance before `income` was applied. The routine changes only the label,
    // never the balance.
    Routine UpdateTotalMoney(int income, int startMoney, float delay);
    static std::string FormatAmount(int amount);
    void ActivateLevelComplete(bool starsPanel, int stars);
    void ActivateGameOverPanel();
    void ActivateStartScreen();
    void DeactivateStartPanel();
    void ActivateSettingsPanel();
    void DeactivateSettingsPanel();
    void ActivateFadeScreen();
    void ActivateTotalMoneyPanel();
    void ActivateGuideButton();
    // `delay` is how long the button stays before its closing animation begins, in seconds.
    Routine DeactivateGuideButton(float delay);
    void OnVibrateButton();
    void OnSFXButton();
    void CheckGDPR() {}
    void ShowGDPR() {}

    // Floating texts and cash popups, all under expressionStaticHolder (see PopupSpawner).
    void SpawnExpressionPositive();
    void SpawnExpressionNegative();
    // A perfect extends the run kept in perfectCounter; a plain praise ends it.
    void SpawnStaticExpressionPositive(bool isPerfect);
    // Timed routines for a caller to start on this controller; positions are world positions.
    Routine SpawnPositiveCash(int amount, Vector3 startPos, Vector3 endPos, float mult);
    Routine SpawnNegativeCash(int amount, Vector3 startPos, Vector3 endPos);

private:
    Routine UpdateLevelCompleteScreen(int stars);

    // Limits the guide button to one appearance in this controller's life.
    bool hasGuideAppeared = false;
    // Length of the current run of perfects, which PopupSpawner receives and returns updated.
    int perfectCounter = 0;
};
