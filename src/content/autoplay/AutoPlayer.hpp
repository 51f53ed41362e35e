#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/Kiv_Part.hpp"
#include "content/autoplay/PlayRecord.hpp"
#include "content/autoplay/PlayerModel.hpp"
#include "platform/app/GameHooks.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

class Engine;
class GameObject;
class Kiv_Slot;

// Plays the game the way a person would, through the pointer alone: it looks at the game's
// state to decide, then taps and drags on the screen. It dismisses the start screen, buys
// upgrades, parts, sockets and zones when it can afford them, merges equal parts, docks
// batteries into the lanes and lamps into the circuit, bins what clutters a full board, taps
// the floor for a boost and presses the next-level control (or retry).
//
// Its ways of playing are the player models (PlayerModel): the default one acts every few
// frames and fills every socket; the others act at a person's pace and slip as people do; the
// probe first tries each level with nothing beyond PLAY until that try ends (or restarts it when
// it has run on far too long); the stalled player stops growing after a given level.
class AutoPlayer {
public:
    using Style = PlayerModel::Style;

    struct Options {
        int levelsToPlay = 0;              // level scenes to finish after the tutorial; 0: play on
        std::function<void()> onFinished;  // called once when they are done
        std::FILE* account = stdout;       // where the account of the play goes; none: silent
        int thinkEveryFrames = 8;          // a person does not act every frame
        Style style = Style::Default;
        std::FILE* record = nullptr;  // the balance lab's JSON lines; none: not kept
        std::uint32_t seed = 1;       // the casual player's whims, drawn from its own generator
        int stallAfterLevel = 0;      // the stalled player's last level of growing
    };

    // A stalled player that has lost a level this often past its last level of growing stops.
    static constexpr int kStalledTries = 3;
    // Of game time from PLAY: a level left alone ends itself long before, won or lost; one still
    // running then is stuck and counts as not won.
    static constexpr float kIdleProbeCapSeconds = 600;

    struct Account {
        int bought[3] = {0, 0, 0};  // by part kind
        int merged = 0;
        int docked = 0;
        int binned = 0;
        int socketsBought = 0;
        int zonesBought = 0;
        int upgradesBought = 0;
        int boosts = 0;
        long long spent = 0;      // money on parts, sockets and zones
        long long refunded = 0;   // money back from the bin
        int levelsCompleted = 0;  // level scenes, the tutorial not counted
        int levelsFailed = 0;
        bool tutorialDone = false;
    };

    AutoPlayer(Engine& engine, Options options);

    // Once per frame, as a frame service after Update (see Install): it reads the frame's state
    // and feeds the pointer, which the next frame latches.
    void Tick();
    const Account& account() const { return account_; }
    bool finished() const { return finished_; }
    bool gesturing() const { return !steps_.empty(); }  // a drag or a tap is on its way
    void PrintSummary() const;

    // Puts a player on the engine's frame loop; it lives as long as the engine runs. The game
    // and the tests install it this one way, so both play it at the same point of the frame.
    static std::shared_ptr<AutoPlayer> Install(Engine& engine, Options options);
    // Lets go of the pointer and plays no more (a test taking over the game).
    void Stop();
    // The hook main registers: a run that asks for its end gets the tutorial and two levels.
    // The player's options come from the command line: its model, levels and record.
    static GameHooks::AutoPlayer Installer(int argc = 0, char** argv = nullptr);

private:
    using Step = std::function<bool()>;  // one frame's input; false: the gesture is abandoned

    void Say(const std::string& line) const;
    void OnSceneChanged(int index);
    bool Decide();
    void NoticeEnd();
    bool Panels();
    bool Merge();
    bool Dock();
    bool BuySocket();
    bool BuyZone();
    bool BuyPart();
    bool BinClutter();
    bool Boost();
    bool BuyUpgrades();
    bool Casual() const { return model_.human; }
    bool Chance(float p);
    int LevelNumber() const;  // 1: the first level after the tutorial
    bool StalledNow() const;
    bool Forgotten(const Kiv_Slot* socket) const;
    PlayRecord::Actions Actions() const;

    void TapPixel(Vector2 pixel);
    bool TapObject(const std::string& path);
    void DragPart(Kiv_Part* part, Ref<GameObject> target, std::function<void()> done);
    Vector2 PixelOf(Vector3 world) const;
    Vector3 FloorPoint(Vector2 pixel) const;
    Kiv_Part* HeldPart(const Kiv_Slot* socket) const;
    int Money() const;
    void Finish();

    Engine& engine_;
    Options options_;
    PlayerModel model_;
    Account account_;
    std::deque<Step> steps_;
    int sceneIndex_ = -1;
    Ref<GameObject> hud_;  // of the scene the player is in
    long long frames_ = 0;
    float levelStart_ = 0;
    float lastBoost_ = 0;
    bool ended_ = false;  // this scene's end panel was seen
    bool finished_ = false;
    int levelMerges_ = 0;
    int levelDocks_ = 0;
    int levelBought_ = 0;
    int sceneFrames_ = 0;
    long long nextThink_ = 0;
    bool idleAttempt_ = false;     // the probe's try with nothing beyond PLAY
    bool upgradesLooked_ = false;  // this start screen's look at the upgrades was drawn
    bool upgradesWanted_ = true;   // and its outcome
    int upgradesLeft_ = -1;        // steps it still buys at this look; -1: all it can
    int failsHere_ = 0;            // tries of this level number lost so far
    int failsLevel_ = -1;
    std::set<int> probed_;                  // progressedLevels already tried idle
    std::vector<Ref<Kiv_Slot>> forgotten_;  // the casual player leaves these empty this level
    // Its own generator: the game's draws stay the same whatever the player does, and one seed
    // plays the same game with every standard library.
    Random whims_;
    std::unique_ptr<PlayRecord> record_;
};
