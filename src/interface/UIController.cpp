/*
 * Switches the overlay's panels and writes its level, money and star displays, using coroutines
 * for whatever takes time. Awake finds the manager, the money controller and the audio manager by
 * walking the object tree; UpdateLevelStats and IncrementMoney fall back on
 * GameController::Instance when gc is null. The balance itself belongs to GameController:
 * IncrementMoney changes it first, and UpdateTotalMoney only animates the label towards the
 * result. Floating texts are handed to PopupSpawner, while the length of the perfect run is kept
 * here between calls.
 */
#include "interface/UIController.hpp"

#include <algorithm>
#include <cmath>

#include "interface/GameManager.hpp"
#include "interface/PopupSpawner.hpp"
#include "interface/Qor_AudioManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
// Lets callers pass a panel the scene leaves unassigned: null is skipped instead of dereferenced.
void Activate(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// False for null too. An object whose own flag is on still counts as inactive here while a parent
// is off.
bool ActiveInHierarchy(GameObject* object) { return object && object->activeInHierarchy(); }
}  // namespace

void UIController::Awake() {
    Instance = this;
    // gc is looked for beneath the manager, so without a manager it stays as it was and the money
    // operations look it up later.
    manager = GetComponentInParent<GameManager>(true);
    if (manager) gc = manager->GetComponentInChildren<GameController>(true);
    // The search for the audio manager starts at the topmost ancestor, because it may sit in a
    // branch beside this one.
    Transform* top = transform();
    while (top->parent()) top = top->parent();
    audioManager = top->gameObject()->GetComponentInChildren<Qor_AudioManager>(true);
    // Only listeners the game's own operations add from here on may hear the start.
    onStartScreenDisabled = SceneEvent<>();
}

void UIController::OnDestroy() {
    // If another controller has already taken Instance in its Awake, the destruction of this one
    // must not clear it.
    if (Instance == this) Instance = nullptr;
}

void UIController::UpdateLevelStats() {
    Debug::Log("At UI start");
    if (!gc) gc = GameController::Instance;
    if (levelText && gc) levelText->text = "LEVEL " + NumberFormat::Plain(gc->currentLevel);
    if (totalMoneyTxt && gc) totalMoneyTxt->text = NumberFormat::N0(gc->currentMoney);
    Debug::Log(secondCurrencyTxt ? secondCurrencyTxt->gameObject()->GetName() + " (Text)" : std::string("null"));
    if (secondCurrencyTxt && GameController::Instance) {
        const int amount = GameController::Instance->secondCurrency;
        Debug::Log("At UI secondary - " + NumberFormat::Plain(amount));
        secondCurrencyTxt->text = NumberFormat::N0(amount);
    }
}

// The balance changes at once; `delay` holds back only the counter on screen. Without a controller
// nothing is changed and no counter starts.
void UIController::IncrementMoney(int income, float delay, MoneyChange::Cause cause) {
    if (!gc) gc = GameController::Instance;
    if (!gc) {
        Debug::LogError("IncrementMoney without a GameController");
        return;
    }
    // Read before the balance changes, because the counter runs from this figure to the new one.
    const int startMoney = gc->currentMoney;
    gc->IncrementMoney(income, cause);
    StartCoroutine(UpdateTotalMoney(income, startMoney, delay));
}

Routine UIController::UpdateTotalMoney(int income, int startMoney, float delay) {
    co_await WaitForSeconds(delay);
    // The counter ends on the balance the controller holds, clamped like it: a purchase larger
    // than the balance must not leave a negative figure on screen while the money is 0.
    const long long finalAmount = std::clamp<long long>(static_cast<long long>(startMoney) + income, 0,
                                                        GameController::kMoneyLimit);
    float t = 0;
    if (totalMoneyTxt) totalMoneyTxt->fontSize = 70;
    // t grows by 2 per second, so the count takes about half a second. The sine of t times 90
    // degrees makes it start fast and settle slowly: from 100 with an income of 50, t = 0.5 gives
    // s of about 0.707 and shows 135.
    while (t < 1) {
        t += 2 * Time::deltaTime();
        const float s = std::clamp(std::sin(t * 90 * 0.017453292f), 0.0f, 1.0f);
        const float from = static_cast<float>(startMoney);
        const float to = static_cast<float>(finalAmount);
        const auto shown = static_cast<long long>(from + (to - from) * s);
        if (totalMoneyTxt) totalMoneyTxt->text = std::to_string(shown);
        co_await WaitForNextFrame();
    }
    // The last step usually passes t = 1 and the float blend rounds, so the exact figure is
    // written once more as the font returns to its resting size.
    if (totalMoneyTxt) {
        totalMoneyTxt->fontSize = 60;
        totalMoneyTxt->text = std::to_string(finalAmount);
    }
}

std::string UIController::FormatAmount(int amount) {
    // Millions are tested first, since they would pass the thousands test as well. 2,500,000
    // becomes 2.5 with "mn", 1,500 becomes 1.5 with "k", and amounts below 1,000, negative ones
    // included, get no suffix.
    if (amount >= 1'000'000) return NumberFormat::F2(static_cast<float>(amount) / 1'000'000.0f) + "mn";
    if (amount >= 1'000) return NumberFormat::F2(static_cast<float>(amount) / 1'000.0f) + "k";
    return NumberFormat::Plain(amount);
}

// `stars` matters only with the stars panel; the score panel ignores it and starts no routine.
void UIController::ActivateLevelComplete(bool starsPanel, int stars) {
    if (ActiveInHierarchy(hudPanel)) hudPanel->SetActive(false);
    if (!starsPanel) {
        Activate(levelCompleteScorePanel, true);
        return;
    }
    Activate(levelCompleteStarsPanel, true);
    StartCoroutine(UpdateLevelCompleteScreen(stars));
}

// Reveals the earned stars one by one. With 2 stars, the first appears after 0.5 s and the second
// 0.2 s later, then k = 3 ends the routine. More than 3 shows three, and 0 or less plays only the
// confetti.
Routine UIController::UpdateLevelCompleteScreen(int stars) {
    if (confettiBurst) confettiBurst->Play();
    co_await WaitForSeconds(0.5f);
    for (int k = 1; k <= 3; ++k) {
        if (stars < k) co_return;
        // Slot k is child k - 1 of the holder, and its second child is the part switched on. A
        // slot that lacks it is passed over, but its pause still runs.
        if (endStarsHolder && endStarsHolder->childCount() >= k) {
            Transform* slot = endStarsHolder->GetChild(k - 1);
            if (slot->childCount() >= 2) slot->GetChild(1)->gameObject()->SetActive(true);
        }
        co_await WaitForSeconds(0.2f);
    }
}

void UIController::ActivateGameOverPanel() {
    if (ActiveInHierarchy(hudPanel)) hudPanel->SetActive(false);
    Activate(gameOverPanel, true);
}

void UIController::ActivateStartScreen() {
    // Tests the panel's own flag, so a second call changes nothing and leaves the HUD alone.
    if (!startPanel || startPanel->activeSelf()) return;
    startPanel->SetActive(true);
    if (ActiveInHierarchy(hudPanel)) hudPanel->SetActive(false);
}

// Swaps the start panel for the HUD that fits the level, the regular one when there is no manager.
// The event comes last so that listeners find the panels already switched.
void UIController::DeactivateStartPanel() {
    Activate(startPanel, false);
    GameObject* hud = manager && manager->isBonus ? hudBonusPanel.get() : hudPanel.get();
    Activate(hud, true);
    onStartScreenDisabled.Invoke();
}

void UIController::ActivateSettingsPanel() {
    // Hides the start panel directly rather than through DeactivateStartPanel, so opening the
    // settings neither shows a HUD nor raises onStartScreenDisabled.
    if (startPanel && startPanel->activeSelf()) startPanel->SetActive(false);
    Activate(sfxBtn, true);
    Activate(settingsPanel, true);
}

void UIController::DeactivateSettingsPanel() {
    if (startPanel && !startPanel->activeSelf()) startPanel->SetActive(true);
    Activate(settingsPanel, false);
}

void UIController::ActivateFadeScreen() { Activate(fadePanel, true); }

void UIController::ActivateTotalMoneyPanel() { Activate(totalMoneyPanel, true); }

void UIController::ActivateGuideButton() {
    // The flag is set before the button is shown and is not cleared again, so later calls neither
    // reopen the button nor start a second countdown.
    if (hasGuideAppeared) return;
    hasGuideAppeared = true;
    Activate(guideBtn, true);
    StartCoroutine(DeactivateGuideButton(10));
}

// Ends at once if the button is not visible when the routine starts, for instance under an
// inactive parent.
Routine UIController::DeactivateGuideButton(float delay) {
    if (!ActiveInHierarchy(guideBtn)) co_return;
    co_await WaitForSeconds(delay);
    // Tested again because the scene may have changed during the wait.
    if (!guideBtn) co_return;
    if (auto* animator = guideBtn->GetComponent<Animator>()) animator->Play("Qor_Guide_Close");
    // Gives the closing animation time to be seen before the button goes; without an animator the
    // button is still hidden after the same pause.
    co_await WaitForSeconds(0.5f);
    Activate(guideBtn, false);
}

void UIController::OnVibrateButton() {
    if (manager) manager->ToggleVibrations();
}

void UIController::OnSFXButton() {
    if (manager) manager->ToggleSFX();
}

void UIController::SpawnExpressionPositive() { PopupSpawner::SpawnExpressionPositive(*this); }

void UIController::SpawnExpressionNegative() { PopupSpawner::SpawnExpressionNegative(*this); }

void UIController::SpawnStaticExpressionPositive(bool isPerfect) {
    // PopupSpawner holds no state of its own, so the run's length goes in and its new value is
    // stored here; a plain praise brings back 0.
    perfectCounter = PopupSpawner::SpawnStaticExpression(*this, isPerfect, perfectCounter);
}

Routine UIController::SpawnPositiveCash(int amount, Vector3 startPos, Vector3 endPos, float mult) {
    // `mult` is the flight's rate: 2 makes it last half a second. With the limit of 9, a text
    // still appears beside 9 children but not beside 10.
    return PopupSpawner::FlyCash(cashExpression, expressionStaticHolder, amount, startPos, endPos, mult, 9, false);
}

// Lasts half a second: blame should not linger.
Routine UIController::SpawnNegativeCash(int amount, Vector3 startPos, Vector3 endPos) {
    // The arguments 2, 2 are the rate and the limit, so blame gives way once the holder has more
    // than 2 children.
    return PopupSpawner::FlyCash(cashExpression, expressionStaticHolder, amount, startPos, endPos, 2, 2, true);
}

void UIController::Inspect(Inspector& in) {
    in.Field("manager", manager);
    in.Field("gc", gc);
    in.Field("audioManager", audioManager);
    in.Field("levelCompleteScorePanel", levelCompleteScorePanel);
    in.Field("levelCompleteStarsPanel", levelCompleteStarsPanel);
    in.Field("gameOverPanel", gameOverPanel);
    in.Field("hudPanel", hudPanel);
    in.Field("hudBonusPanel", hudBonusPanel);
    in.Field("startPanel", startPanel);
    in.Field("fadePanel", fadePanel);
    in.Field("settingsPanel", settingsPanel);
    in.Field("tapToStartTxt", tapToStartTxt);
    in.Field("tutorialPanel", tutorialPanel);
    in.Field("expressionTxtPositive", expressionTxtPositive);
    in.Field("expressionStaticTxt", expressionStaticTxt);
    in.Field("cashExpression", cashExpression);
    in.Field("expressionStaticHolder", expressionStaticHolder);
    in.Field("expressionTextsPositive", expressionTextsPositive);
    in.Field("expressionTextsNegative", expressionTextsNegative);
    in.Field("expressionPerfectTexts", expressionPerfectTexts);
    in.Field("expressionColors", expressionColors);
    in.Field("expressionPerfectColors", expressionPerfectColors);
    in.Field("levelText", levelText);
    in.Field("levelCompleteText", levelCompleteText);
    in.Field("progressBarFill", progressBarFill);
    in.Field("buyButton", buyButton);
    in.Field("currentScoreTxt", currentScoreTxt);
    in.Field("highScoreTxt", highScoreTxt);
    in.Field("rewardPointsTxt", rewardPointsTxt);
    in.Field("newHighScoreSign", newHighScoreSign);
    in.Field("endStarsHolder", endStarsHolder);
    in.Field("secondaryCurrencyOnDefeatTxt", secondaryCurrencyOnDefeatTxt);
    in.Field("secondaryCurrencyOnVictoryTxt", secondaryCurrencyOnVictoryTxt);
    in.Field("totalMoneyTxt", totalMoneyTxt);
    in.Field("incomeMoneyTxt", incomeMoneyTxt);
    in.Field("totalMoneyPanel", totalMoneyPanel);
    in.Field("incomeRateTxt", incomeRateTxt);
    in.Field("secondCurrencyTxt", secondCurrencyTxt);
    in.Field("guideBtn", guideBtn);
    in.Field("gdprBtn", gdprBtn);
    in.Field("vibrationBtn", vibrationBtn);
    in.Field("sfxBtn", sfxBtn);
    in.Field("confettiBurst", confettiBurst);
    // An event has no value to display, so its number of listeners stands in for it.
    in.Field("onStartScreenDisabled", onStartScreenDisabled.GetListenerCount());
}
