#include "progress/GameController.hpp"

#include <algorithm>
#include <string>

#include "interface/FloatVariable.hpp"
#include "interface/GameManager.hpp"
#include "interface/Qor_HapticManager.hpp"
#include "interface/UIController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Text.hpp"
#include "progress/LevelEntry.hpp"
#include "progress/LevelLoader.hpp"
#include "progress/ProgressRecovery.hpp"
#include "progress/SavePoint.hpp"
#include "progress/SavingOffNotice.hpp"
#include "progress/StoreSetAsideNotice.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// Takes a type wider than int so that callers can add first and clamp afterwards without overflow:
// 9,999,990 + 50 gives 9,999,999, and 100 - 300 gives 0.
int ClampMoney(long long amount) {
    return static_cast<int>(std::clamp<long long>(amount, 0, GameController::kMoneyLimit));
}

// The button's second child is the mark shown while the setting is off. A button with fewer than
// two children is left as it is.
void SetOffMark(GameObject* button, bool settingOn) {
    if (!button || button->transform()->childCount() < 2) return;
    button->transform()->GetChild(1)->gameObject()->SetActive(!settingOn);
}
}  // namespace

int GameController::FirstLevelScene() {
    // A build of 5 scenes gives 2, one of 2 scenes gives 1, and an empty build list gives -1,
    // which is raised to 0.
    return std::max(0, std::min(kFirstLevelScene, SceneManager::sceneCountInBuildSettings() - 1));
}

void GameController::Awake() {
    Instance = this;
    manager = GetComponentInParent<GameManager>(true);
    if (manager) ui = manager->GetComponentInChildren<UIController>(true);
    haptic = scene()->FindObjectOfType<Qor_HapticManager>();
    if (Time::targetFrameRate() != 60) Time::SetTargetFrameRate(60);
    // The callback captures a Ref instead of `this`, so it does nothing once the controller is
    // gone.
    Ref<GameController> self = this;
    readyId_ = PublisherKit::AddOnReady([self] {
        if (self) self->OnHalvaneReady();
    });
    // Comes after AddOnReady, so a ready report made during this call is not missed.
    PublisherKit::Initialize();
}

void GameController::Start() {
    if (IsBootScene()) return;
    Debug::Log("At gc start");
    LoadPlayerData();
    LoadLevelData();
    if (UIController::Instance) UIController::Instance->UpdateLevelStats();
    ApplyGravity();
    SavingOffNotice::ShowIfSavingIsOff();
    StoreSetAsideNotice::ShowIfTheStoreWasSetAside();
    Debug::Log("At gc start end");
}

void GameController::Update() {
    // A store may stop taking writes in the middle of a level; the player hears of it at once,
    // not only at the next scene.
    if (!SaveSwitch::On()) SavingOffNotice::ShowIfSavingIsOff();
    if (timeElapsed) timeElapsed->Value += Time::deltaTime();
    if (Input::GetKeyDown(KeyCode::F1)) RestartLevel();
    if (Input::GetKeyDown(KeyCode::F2)) SaveGameData();
}

void GameController::OnDestroy() {
    // A negative id means nothing is registered.
    if (readyId_ >= 0) PublisherKit::RemoveOnReady(readyId_);
    readyId_ = -1;
}

bool GameController::IsBootScene() const { return GetComponent<LevelLoader>() != nullptr; }

void GameController::OnHalvaneReady() {
    if (auto* loader = GetComponent<LevelLoader>()) {
        SetAsideAStoreMissingProgress();
        // Before the tutorial is chosen: a save file's progress must never lose to a fresh store.
        ProgressRecovery::Run();
        if (PlayerPrefs::HasKey(StoredKeys::kTutorialDone)) loader->LoadLevel();
        else SceneManager::LoadScene(1);
        return;
    }
    LoadPlayerData();
    LoadLevelData();
    if (UIController::Instance) UIController::Instance->UpdateLevelStats();
    ApplyGravity();
}

// The progress keys are only ever written together, in one commit. A store holding some of them
// and not the others was changed by something else (a damaged key name passes SQLite's own
// check), and writing the defaults over the rest would lose the player's progress without a word:
// the store is kept aside as a damaged one is, and the player is told.
void GameController::SetAsideAStoreMissingProgress() {
    std::string missing;
    std::size_t present = 0;
    const auto keys = ProgressValues();
    for (const auto& [key, value] : keys) {
        if (PlayerPrefs::HasKey(key)) ++present;
        else missing += (missing.empty() ? "" : ", ") + key;
    }
    if (present == 0 || present == keys.size()) return;
    PlayerPrefs::SetStoreAside("it holds part of the progress, without " + missing);
}

void GameController::LoadPlayerData() {
    if (PlayerPrefs::HasKey(StoredKeys::kCurrentLevel)) {
        const int moneyBefore = currentMoney, secondBefore = secondCurrency;
        currentLevel = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
        progressedLevels = PlayerPrefs::GetInt(StoredKeys::kProgressedLevels);
        currentMoney = PlayerPrefs::GetInt(StoredKeys::kCurrentMoney);
        secondCurrency = PlayerPrefs::GetInt(StoredKeys::kSecondCurrency);
        highScore = PlayerPrefs::GetInt(StoredKeys::kHighScore);
        SanitizeProgress();
        OnMoneyChanged.Invoke(
            {MoneyChange::Currency::Main, MoneyChange::Cause::Load, currentMoney, moneyBefore, currentMoney});
        OnMoneyChanged.Invoke(
            {MoneyChange::Currency::Second, MoneyChange::Cause::Load, secondCurrency, secondBefore, secondCurrency});
    } else {
        SaveGameData();
    }

    if (PlayerPrefs::HasKey(StoredKeys::kCanSFX)) {
        const int stored = PlayerPrefs::GetInt(StoredKeys::kCanSFX);
        Debug::LogError(std::to_string(stored));
        const bool on = stored == 1;
        if (manager) manager->canSFX = on;
        if (ui) SetOffMark(ui->sfxBtn, on);
    }
    if (PlayerPrefs::HasKey(StoredKeys::kCanVibrate)) {
        const bool on = PlayerPrefs::GetInt(StoredKeys::kCanVibrate) == 1;
        if (manager) manager->canVibrate = on;
        if (ui) SetOffMark(ui->vibrationBtn, on);
    }

    PublisherKit::ReportLevelStarted(PlayerPrefs::GetInt(StoredKeys::kZunLevel, 0));
    OnLevelLoad.Invoke();
}

// A damaged or hand-edited store must not crash the game or send it to a scene that does not
// exist, so out-of-range progress is brought back into range (and said so in the log).
void GameController::SanitizeProgress() {
    const int sceneCount = SceneManager::sceneCountInBuildSettings();
    // Without a build list (a lone test or tool scene) there is nothing to check a level against.
    if (sceneCount > 0 && (currentLevel < 1 || currentLevel >= sceneCount)) {
        Debug::LogError("Stored currentLevel " + std::to_string(currentLevel) + " is not a scene of the game; using " +
                        std::to_string(FirstLevelScene()));
        currentLevel = FirstLevelScene();
    }
    if (progressedLevels < 1) {
        Debug::LogError("Stored progressedLevels " + std::to_string(progressedLevels) + " is below 1; using 1");
        progressedLevels = 1;
    }
    if (currentMoney != ClampMoney(currentMoney)) {
        Debug::LogError("Stored currentMoney " + std::to_string(currentMoney) + " is out of range");
        currentMoney = ClampMoney(currentMoney);
    }
    if (secondCurrency != ClampMoney(secondCurrency)) {
        Debug::LogError("Stored secondCurrency " + std::to_string(secondCurrency) + " is out of range");
        secondCurrency = ClampMoney(secondCurrency);
    }
}

void GameController::LoadLevelData() {
    if (PlayerPrefs::HasKey(StoredKeys::kLastScene)) {
        const int index = scene()->buildIndex();
        if (index != 0) PlayerPrefs::SetInt(StoredKeys::kLastScene, index);
    } else {
        PlayerPrefs::SetInt(StoredKeys::kLastScene, 1);
    }
}

void GameController::ApplyGravity() {
    // A gravity vector shorter than about 0.00001 leaves the physics setting unchanged.
    if ((gravity - Vector3::zero()).sqrMagnitude() < 1e-10f) return;
    Physics::SetGravity(gravity);
}

void GameController::IncrementMoney(int income, MoneyChange::Cause cause) {
    const int before = std::exchange(currentMoney, ClampMoney(static_cast<long long>(currentMoney) + income));
    OnMoneyChanged.Invoke({MoneyChange::Currency::Main, cause, income, before, currentMoney});
}

void GameController::RestoreMoney(int amount) {
    const int before = std::exchange(currentMoney, amount);
    OnMoneyChanged.Invoke({MoneyChange::Currency::Main, MoneyChange::Cause::Restore, amount, before, currentMoney});
}

void GameController::ResetCurrency() {
    OnMoneyChanged.Invoke(
        {MoneyChange::Currency::Main, MoneyChange::Cause::Reset, 0, std::exchange(currentMoney, 0), 0});
    if (UIController::Instance && UIController::Instance->totalMoneyTxt)
        UIController::Instance->totalMoneyTxt->text = NumberFormat::N0(0);
    SaveGameData();
}

void GameController::UpdateSecondCurrency(int income, MoneyChange::Cause cause) {
    const int before = std::exchange(secondCurrency, ClampMoney(static_cast<long long>(secondCurrency) + income));
    OnMoneyChanged.Invoke({MoneyChange::Currency::Second, cause, income, before, secondCurrency});
    if (UIController::Instance && UIController::Instance->secondCurrencyTxt)
        UIController::Instance->secondCurrencyTxt->text = NumberFormat::Plain(secondCurrency);
}

void GameController::UpdateHighScore(int score) { highScore = score; }

void GameController::SaveGameData() {
    std::vector<std::pair<std::string, int>> values = ProgressValues();
    values.emplace_back(StoredKeys::kSaveGeneration, SavePoint::Current().generation);
    PlayerPrefs::SetInts(values);
}

SavedProgress GameController::ProgressToSave() const {
    SavedProgress progress;
    progress.currentLevel = currentLevel;
    progress.progressedLevels = progressedLevels;
    progress.secondCurrency = secondCurrency;
    progress.highScore = highScore;
    // What the store holds once this save point is committed: a won level resumes in the next.
    const int here = std::max(1, scene()->buildIndex());
    progress.lastScene = std::max(1, levelWon_ ? currentLevel : PlayerPrefs::GetInt(StoredKeys::kLastScene, here));
    progress.tutorialDone = PlayerPrefs::HasKey(StoredKeys::kTutorialDone) ||
                            (levelWon_ && scene()->buildIndex() == kTutorialScene);
    return progress;
}

std::vector<std::pair<std::string, int>> GameController::ProgressValues() const {
    return {{StoredKeys::kCurrentLevel, currentLevel},
            {StoredKeys::kProgressedLevels, progressedLevels},
            {StoredKeys::kCurrentMoney, currentMoney},
            {StoredKeys::kSecondCurrency, secondCurrency},
            {StoredKeys::kHighScore, highScore}};
}

void GameController::RestartLevel() {
    if (!haptic) haptic = scene()->FindObjectOfType<Qor_HapticManager>();
    if (haptic) haptic->PlayTransient(0.5f, 1.0f);
    CallRestart();
}

void GameController::CallRestart() {
    // A won level is behind the player: its panel leads on, never back into the level.
    if (levelWon_) {
        Debug::Log("The level is won; a restart is not taken");
        return;
    }
    // Nothing is saved here: the try's money and board must not outlive it. The reloaded scene
    // takes the moment the level was entered with instead of the latest save, which a pause or
    // a focus loss during the try may have written.
    LevelEntry::Current().restartPending = true;
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}

void GameController::LevelComplete(bool starsPanel, int stars) {
    if (UIController::Instance) UIController::Instance->ActivateLevelComplete(starsPanel, stars);
}

void GameController::CommitLevelWon() {
    if (levelWon_) return;
    levelWon_ = true;
    const bool tutorial = scene()->buildIndex() == kTutorialScene;
    currentLevel += 1;
    progressedLevels += 1;
    if (currentLevel >= SceneManager::sceneCountInBuildSettings() || currentLevel < 1) currentLevel = FirstLevelScene();
    CommitSavePoint(tutorial);
}

void GameController::CommitSavePoint(bool tutorialDone) {
    // The board's file first, then the progress in one commit with the scene to resume in and the
    // save point's number: a start after a crash between the two finds the numbers apart and
    // takes the file's whole moment (ProgressRecovery).
    OnSavePoint.Invoke();
    std::vector<std::pair<std::string, int>> values = ProgressValues();
    values.emplace_back(StoredKeys::kSaveGeneration, SavePoint::Current().generation);
    if (currentLevel != 0) values.emplace_back(StoredKeys::kLastScene, currentLevel);
    if (tutorialDone) values.emplace_back(StoredKeys::kTutorialDone, 1);
    PlayerPrefs::SetInts(values);
}

void GameController::OnNextButton() {
    if (haptic) haptic->PlayTransient(0.5f, 1.0f);
    // Won levels are committed at the win; the button saves what changed on the panel since and
    // goes on. Without a win (a test, a tool) the button is the win.
    if (levelWon_) CommitSavePoint(false);
    else CommitLevelWon();
    SceneManager::LoadScene(currentLevel);
}

void GameController::Inspect(Inspector& in) {
    in.Field("manager", manager);
    in.Field("haptic", haptic);
    in.Field("currentLevel", currentLevel);
    in.Field("progressedLevels", progressedLevels);
    in.Field("currentMoney", currentMoney);
    in.Field("secondCurrency", secondCurrency);
    in.Field("highScore", highScore);
    in.Field("gravity", gravity);
    in.Field("ui", ui);
    // Shows 0 when no variable is linked.
    in.Field("timeElapsed", timeElapsed ? timeElapsed->Value : 0.0f);
    in.Field("OnLevelLoad", OnLevelLoad.GetListenerCount());
}
