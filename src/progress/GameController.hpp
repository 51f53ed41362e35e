#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/CallbackList.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/math/Vector3.hpp"
#include "progress/MoneyChange.hpp"
#include "progress/SavedProgress.hpp"

class GameManager;
class Qor_HapticManager;
class UIController;
class FloatVariable;

// The progress singleton: frame rate and publisher kit start-up, the stored progress, both
// currencies and the high score, and moving between level scenes.
class GameController : public MonoBehaviour {
public:
    static constexpr int kMoneyLimit = 9'999'999;
    static constexpr int kFirstLevelScene = 2;
    static constexpr int kTutorialScene = 1;

    static inline Ref<GameController> Instance;

    Ref<GameManager> manager;
    Ref<Qor_HapticManager> haptic;
    int currentLevel = 1;
    int progressedLevels = 1;
    int currentMoney = 0;
    int secondCurrency = 0;
    int highScore = 0;
    Vector3 gravity{0, -10, 0};
    Ref<UIController> ui;
    Ref<FloatVariable> timeElapsed;
    SceneEvent<> OnLevelLoad;

    // Runs first at each save point of the progress (a won level, the next-level button), so
    // whatever keeps its own save writes it before the progress keys. A restart is no save point:
    // it keeps nothing of the try.
    static inline CallbackList<> OnSavePoint;
    // Told of every change of either currency made here, with its cause.
    static inline CallbackList<const MoneyChange&> OnMoneyChanged;

    GameController() = default;
    GameController(const GameController&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) override;

    void IncrementMoney(int income, MoneyChange::Cause cause = MoneyChange::Cause::Unknown);
    void ResetCurrency();
    void UpdateSecondCurrency(int income, MoneyChange::Cause cause = MoneyChange::Cause::Unknown);
    // The balance as a restore puts it back (the circuit save's), told as such.
    void RestoreMoney(int amount);
    void UpdateHighScore(int score);
    void SaveGameData();
    void RestartLevel();
    void LevelComplete(bool starsPanel, int stars);
    void OnNextButton();
    // The level is won: the next level becomes the one to play and resume in, with the won
    // level's reward and board, in one save point. Once per scene; later calls do nothing.
    void CommitLevelWon();
    bool LevelWon() const { return levelWon_; }
    // The progress the circuit save file carries beside the board at a save point.
    SavedProgress ProgressToSave() const;

    // The first level scene of the build (2), or the last scene of a shorter build.
    static int FirstLevelScene();

private:
    bool IsBootScene() const;
    void SetAsideAStoreMissingProgress();
    void OnHalvaneReady();
    void LoadPlayerData();
    void LoadLevelData();
    void ApplyGravity();
    void CallRestart();
    void CommitSavePoint(bool tutorialDone);
    void SanitizeProgress();
    // The five progress keys with the fields' values, always written together.
    std::vector<std::pair<std::string, int>> ProgressValues() const;

    int readyId_ = -1;
    bool levelWon_ = false;
};
