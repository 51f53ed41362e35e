// The rule keeper: a seeded random player on the real scenes that presses, moves and releases
// anywhere at any frame phase, taps whatever screen control is up, and mixes in restarts,
// pauses, focus losses, quit-and-start and scene changes, with the auto-player moving the game
// on between its whims. After every frame it checks the game's rules. A failing seed is shrunk to
// the shortest list of actions that still breaks a rule, and that list is printed as a script
// for VL_RULE_KEEPER_SCRIPT to replay.
#include "ContentTest.hpp"
#include "MoneyLedger.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_Bin.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/math/Random.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/services/PublisherKit.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

// One thing the random player does, in a form that replays without the dice.
struct Action {
    std::string verb;  // wait, tap, drag, second, click, pause, focus, quit, load
    std::vector<float> numbers;
    std::string path;  // the control of a click

    std::string Line() const {
        std::ostringstream line;
        line << verb;
        for (float n : numbers) line << ' ' << n;
        if (!path.empty()) line << ' ' << path;
        return line.str();
    }
    static Action Parse(const std::string& text) {
        std::istringstream in(text);
        Action action;
        in >> action.verb;
        for (std::string word; in >> word;) {
            char* end = nullptr;
            const float n = std::strtof(word.c_str(), &end);
            if (end && *end == '\0') action.numbers.push_back(n);
            else action.path = word;
        }
        return action;
    }
};

using Held = std::tuple<int, int, bool>;  // kind, level, in a socket

struct Moment {
    int scene = -1;
    int money = 0;
    std::vector<Held> board;
    bool operator==(const Moment&) const = default;
};

std::string Describe(const Moment& m) {
    std::ostringstream out;
    out << "scene " << m.scene << " money " << m.money << " parts";
    for (const auto& [kind, level, socketed] : m.board) out << ' ' << kind << ':' << level << (socketed ? "s" : "");
    return out.str();
}

struct Figures {
    long long frames = 0, gestures = 0, lifecycle = 0, checks = 0;
};

class RuleKeeperTest : public ContentTest {
protected:
    static constexpr int kSettleFrames = 120;  // a loaded scene restores and settles in this
    // The restore is done in the scene's first frame; nothing of the player's has happened yet.
    static constexpr int kRestoredFrames = 2;
    static constexpr int kShrinkTries = 80;
    static constexpr int kPlacesGraceFrames = static_cast<int>(Kiv_Slot::kRestoreDockDelay * 60) + 30;

    // Plays `actions` from a fresh game; the first broken rule, or empty.
    std::string Play(const std::vector<Action>& actions, Figures& figures) {
        Fresh();
        for (const Action& action : actions) {
            Do(action, figures);
            if (!fault_.empty()) return fault_;
        }
        return fault_;
    }

    // A seeded list of actions, played as it is drawn (each draw looks at the game as it is).
    std::vector<Action> Draw(std::uint32_t seed, long long frames, Figures& figures) {
        Fresh();
        Random dice(seed);
        std::vector<Action> actions;
        while (figures.frames < frames && fault_.empty()) {
            actions.push_back(Next(dice));
            Do(actions.back(), figures);
        }
        return actions;
    }

    MoneyLedger& Ledger() { return ledger_; }
    const std::string& Fault() const { return fault_; }

    // The shortest list found that still breaks a rule (ddmin on whole actions).
    // What a fault says, without the frame and scene it was seen in: a shorter list must break
    // the same rule the same way to stand for the longer one.
    static std::string RuleOf(const std::string& fault) {
        const std::size_t at = fault.find(": ");
        return at == std::string::npos ? fault : fault.substr(at + 2);
    }

    std::vector<Action> Shrink(std::vector<Action> actions, const std::string& fault) {
        Figures ignored;
        std::size_t chunk = actions.size() / 2;
        // Each try replays the game from the start: a bounded number keeps a failing run short.
        int tries = 0;
        while (chunk >= 1 && tries < kShrinkTries) {
            bool cut = false;
            for (std::size_t start = 0; start < actions.size(); start += chunk) {
                std::vector<Action> shorter(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(start));
                shorter.insert(shorter.end(),
                               actions.begin() + static_cast<std::ptrdiff_t>(std::min(actions.size(), start + chunk)),
                               actions.end());
                if (++tries > kShrinkTries) break;
                if (!shorter.empty() && RuleOf(Play(shorter, ignored)) == RuleOf(fault)) {
                    actions = shorter;
                    cut = true;
                    break;
                }
            }
            if (!cut) chunk /= 2;
            if (actions.size() < chunk) chunk = actions.size() / 2;
        }
        return actions;
    }

private:
    void Fresh() {
        for (const std::string& path :
             {Kiv_CircuitManager::SavePath(), Kiv_CircuitManager::BackupPath(), Kiv_CircuitManager::UnreadablePath()})
            Files::Delete(path);
        keptPrefs.DeleteAll();
        ledger_.Reset();
        fault_.clear();
        wonScene_ = -1;
        entry_ = {};
        expectAfterSettle_.reset();
        loadedScene_ = -1;
        sceneMarker_ = nullptr;
        reportsAtLoad_ = 0;
        restartAsked_ = loadAsked_ = false;
        placesOffSince_ = -1;
        StartGame();
    }
    void StartGame() {
        Start();
        AutoPlay();
        loaded_ = -1;
    }

    Action Next(Random& dice) {
        const float roll = dice.NextValue();
        const auto pixel = [&] {
            return std::vector<float>{dice.NextFloat(0.0f, static_cast<float>(engine->input().screenWidth)),
                                      dice.NextFloat(0.0f, static_cast<float>(engine->input().screenHeight))};
        };
        if (roll < 0.55f) return {"wait", {static_cast<float>(1 + dice.NextInt(0, 40))}, {}};
        if (roll < 0.85f) {
            // Between two places a player aims at (parts, cells, sockets, the bin) or anywhere.
            std::vector<float> from = dice.NextValue() < 0.7f ? Aim(dice) : pixel();
            std::vector<float> to = dice.NextValue() < 0.7f ? Aim(dice) : pixel();
            from.insert(from.end(), to.begin(), to.end());
            from.push_back(static_cast<float>(dice.NextInt(0, 12)));  // frames of moving
            return {dice.NextValue() < 0.1f ? "tap" : "drag", from, {}};
        }
        if (roll < 0.87f) return {"second", pixel(), {}};
        if (roll < 0.95f) {
            const std::vector<std::string> controls = Controls();
            if (!controls.empty()) return {"click", {}, controls[dice.NextInt(0, static_cast<int>(controls.size()))]};
            return {"wait", {1}, {}};
        }
        static const char* const kLifecycle[] = {"pause", "focus", "quit", "load"};
        const std::string verb = kLifecycle[dice.NextInt(0, 4)];
        if (verb == "load")
            return {verb, {static_cast<float>(dice.NextInt(1, SceneManager::sceneCountInBuildSettings()))}, {}};
        return {verb, {}, {}};
    }

    std::vector<float> Aim(Random& dice) {
        std::vector<Vector3> places;
        Scene& scene = engine->activeScene();
        for (const Kiv_GridSlot* cell : scene.FindObjectsOfType<Kiv_GridSlot>())
            places.push_back(cell->transform()->position());
        for (const Kiv_Slot* socket : scene.FindObjectsOfType<Kiv_Slot>())
            places.push_back(socket->transform()->position());
        for (const Kiv_Part* part : scene.FindObjectsOfType<Kiv_Part>())
            places.push_back(part->transform()->position());
        for (const Kiv_Bin* bin : scene.FindObjectsOfType<Kiv_Bin>()) places.push_back(bin->transform()->position());
        if (places.empty() || !Camera::main()) return {0, 0};
        const Vector2 at = Pixel(places[dice.NextInt(0, static_cast<int>(places.size()))]);
        return {at.x, at.y};
    }

    std::vector<std::string> Controls() {
        std::vector<std::string> paths;
        for (const Button* button : engine->activeScene().FindObjectsOfType<Button>())
            if (button->interactable && button->gameObject()->activeInHierarchy())
                paths.push_back(button->gameObject()->Path());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    void Do(const Action& a, Figures& figures) {
        auto frame = [&] {
            engine->Frame(1.0f / 60.0f);
            ++figures.frames;
            Check(figures);
        };
        const auto n = [&](std::size_t i) { return i < a.numbers.size() ? a.numbers[i] : 0.0f; };
        if (a.verb == "wait") {
            for (int i = 0; i < static_cast<int>(n(0)) && fault_.empty(); ++i) frame();
        } else if (a.verb == "tap" || a.verb == "drag") {
            ++figures.gestures;
            const Vector2 from{n(0), n(1)}, to{n(2), n(3)};
            engine->input().MovePointer(from);
            engine->input().PressPointer(from);
            frame();
            const int steps = a.verb == "tap" ? 0 : static_cast<int>(n(4));
            for (int i = 1; i <= steps && fault_.empty(); ++i) {
                engine->input().MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
                frame();
            }
            engine->input().ReleasePointer(a.verb == "tap" ? from : to);
            frame();
        } else if (a.verb == "second") {
            ++figures.gestures;
            const Vector2 at{n(0), n(1)};
            engine->input().PressPointer(at, PointerButton::Secondary);
            frame();
            engine->input().ReleasePointer(at, PointerButton::Secondary);
            frame();
        } else if (a.verb == "click") {
            ++figures.gestures;
            GameObject* control = Find(a.path);
            if (!control || !control->activeInHierarchy()) return;
            if (a.path.find("RestartButton") != std::string::npos || a.path.find("RetryButton") != std::string::npos)
                restartAsked_ = true;
            engine->input().MovePointer(RectTransform::Of(control)->ScreenRect().center());
            engine->input().PressPointer(RectTransform::Of(control)->ScreenRect().center());
            frame();
            engine->input().ReleasePointer(RectTransform::Of(control)->ScreenRect().center());
            frame();
        } else if (a.verb == "pause") {
            ++figures.lifecycle;
            engine->SendApplicationFocus(false);
            engine->SendApplicationPause(true);
            frame();
            engine->SendApplicationPause(false);
            engine->SendApplicationFocus(true);
        } else if (a.verb == "focus") {
            ++figures.lifecycle;
            engine->SendApplicationFocus(false);
            frame();
            engine->SendApplicationFocus(true);
        } else if (a.verb == "quit") {
            ++figures.lifecycle;
            engine->input().ReleasePointer();
            frame();
            // A quit in a level saves where things stand: the next start resumes that moment.
            const Moment before = Now();
            const bool settled = Settled();
            const bool inLevel = before.scene >= GameController::kFirstLevelScene && wonScene_ != before.scene;
            engine->SendApplicationQuit();
            // The next start resumes here only when the progress says so (a scene loaded by hand
            // over a first start's progress is not where the game goes back to).
            expectAfterSettle_.reset();  // a restart's, not yet checked, is of the run that ends
            const bool resumesHere = PlayerPrefs::HasKey("TutorialDone") &&
                                     PlayerPrefs::GetInt("LastScene") == before.scene;
            StartGame();
            if (inLevel && settled && resumesHere) expectAfterSettle_ = before;
        } else if (a.verb == "load") {
            ++figures.lifecycle;
            loadAsked_ = true;
            SceneManager::LoadScene(static_cast<int>(n(0)));
            frame();
        }
    }

    long long TowerPays() const {
        const auto it = ledger_.Counts().find(MoneyChange::Cause::TowerReward);
        return it == ledger_.Counts().end() ? 0 : it->second;
    }

    Moment Now() const {
        Moment m;
        m.scene = engine->activeScene().buildIndex();
        if (GameController::Instance) m.money = GameController::Instance->currentMoney;
        for (const Kiv_Part* part : engine->activeScene().FindObjectsOfType<Kiv_Part>(true))
            if (!part->gameObject()->destroyRequested())
                m.board.emplace_back(static_cast<int>(part->type), part->partLevel,
                                     part->attachedCircuitSlot.get() != nullptr);
        std::sort(m.board.begin(), m.board.end());
        return m;
    }
    bool Settled() const { return loaded_ >= 0 && Time::frameCount() - loaded_ >= kSettleFrames; }

    void Fail(const std::string& why) {
        if (fault_.empty())
            fault_ = "frame " + std::to_string(Time::frameCount()) + " scene " + std::to_string(SceneIndex()) + ": " +
                     why;
    }

    void Check(Figures& figures) {
        ++figures.checks;
        Scene& scene = engine->activeScene();
        const GameController* gc = GameController::Instance.get();
        if (gc && (gc->currentMoney < 0 || gc->currentMoney > GameController::kMoneyLimit)) Fail("money out of range");
        if (gc && (gc->secondCurrency < 0 || gc->secondCurrency > GameController::kMoneyLimit))
            Fail("second currency out of range");
        if (Shown("HUD/LevelComplete") && Shown("HUD/LevelFailed")) Fail("the level is both won and lost");
        if (const std::string unexplained = ledger_.Check(); !unexplained.empty()) Fail(unexplained);

        // A new scene: its reports start afresh, and what it must equal is checked once settled.
        if (scene.buildIndex() != loadedScene_ || !sceneMarker_) {
            const bool restarted = restartAsked_ && scene.buildIndex() == loadedScene_;
            const bool asked = loadAsked_;
            restartAsked_ = loadAsked_ = false;
            loadedScene_ = scene.buildIndex();
            sceneMarker_ = GameController::Instance;
            loaded_ = Time::frameCount();
            reportsAtLoad_ = PublisherKit::Reports().size();
            towers_ = static_cast<int>(scene.FindObjectsOfType<Zun_EnemyTower>(true).size());
            towerPaysAtLoad_ = TowerPays();
            if (restarted && entry_.scene == loadedScene_) expectAfterSettle_ = entry_;
            else if (!restarted) entry_ = {};
            // A scene loaded by hand before a restart's or a start's moment was checked takes
            // that moment's place: what it must equal is no longer the moment's.
            if (asked && !restarted) expectAfterSettle_.reset();
            if (wonScene_ >= GameController::kFirstLevelScene && loadedScene_ == wonScene_ && !restarted && !asked)
                Fail("the won level " + std::to_string(wonScene_) + " is played again");
            if (asked) wonScene_ = -1;
        }
        int ends = 0;
        for (std::size_t i = reportsAtLoad_; i < PublisherKit::Reports().size(); ++i)
            if (PublisherKit::Reports()[i].event != "level_started") ++ends;
        if (ends > 1) Fail("the level ended " + std::to_string(ends) + " times");
        // Each tower pays once a try: more pays than the scene has towers is a tower paying twice.
        if (TowerPays() - towerPaysAtLoad_ > towers_)
            Fail(std::to_string(TowerPays() - towerPaysAtLoad_) + " tower rewards in a try of " +
                 std::to_string(towers_) + " towers");
        if (Shown("HUD/LevelComplete")) wonScene_ = scene.buildIndex();
        else if (wonScene_ == scene.buildIndex() && !Shown("HUD/LevelComplete") && Settled()) wonScene_ = -1;

        if (loaded_ >= 0 && Time::frameCount() - loaded_ == kRestoredFrames) {
            const Moment now = Now();
            if (expectAfterSettle_ && !(now == *expectAfterSettle_))
                Fail("expected " + Describe(*expectAfterSettle_) + ", found " + Describe(now));
            expectAfterSettle_.reset();
            if (entry_.scene != now.scene && now.scene >= GameController::kFirstLevelScene) entry_ = now;
        }
        CheckPlaces(scene);
    }

    // Each part in one place and every holder's record agreeing with what it holds; a record is
    // given a moment to catch up with a part just let go.
    void CheckPlaces(Scene& scene) {
        const Kiv_GridController* grid = Kiv_GridController::Instance.get();
        if (!grid || !grid->lifecycle().started) return;
        std::string now;
        for (const Kiv_Part* part : scene.FindObjectsOfType<Kiv_Part>(true)) {
            if (part->gameObject()->destroyRequested()) continue;
            const bool dragged = part->movement && part->movement->isDragged;
            Transform* parent = part->transform()->parent();
            const auto* cell = parent ? parent->GetComponent<Kiv_GridSlot>() : nullptr;
            const auto* socket = parent ? parent->GetComponent<Kiv_Slot>() : nullptr;
            if (!cell && !socket && !dragged) now += part->gameObject()->Path() + " is in no holder; ";
            if (dragged) continue;
            if (cell && cell->slottedPart.get() != part)
                now += cell->gameObject()->Path() + " does not know its part; ";
            if (socket && socket->slottedPart.get() != part)
                now += socket->gameObject()->Path() + " does not know its part; ";
            if (part->isUsed != (socket != nullptr)) now += part->gameObject()->Path() + " isUsed; ";
        }
        for (const Kiv_GridSlot* cell : scene.FindObjectsOfType<Kiv_GridSlot>(true)) {
            int held = 0;
            for (Transform* child : cell->transform()->children())
                if (child->GetComponent<Kiv_Part>() && !child->gameObject()->destroyRequested()) ++held;
            if (held > 1) now += cell->gameObject()->Path() + " holds " + std::to_string(held) + "; ";
            if (cell->isUsed && !cell->slottedPart) now += cell->gameObject()->Path() + " used by nothing; ";
        }
        for (const Kiv_Slot* socket : scene.FindObjectsOfType<Kiv_Slot>(true)) {
            int held = 0;
            for (Transform* child : socket->transform()->children())
                if (child->GetComponent<Kiv_Part>() && !child->gameObject()->destroyRequested()) ++held;
            if (held > 1) now += socket->gameObject()->Path() + " holds " + std::to_string(held) + "; ";
            if (socket->slotted != static_cast<bool>(socket->slottedPart))
                now += socket->gameObject()->Path() + " slotted flag; ";
        }
        if (grid->UsedSlots() != static_cast<int>(grid->addedParts.size())) now += "used slots off the records; ";
        // A disagreement that outlasts a restored socket's docking (Kiv_Slot::kRestoreDockDelay) is a
        // fault; one that heals sooner is a part on its way.
        if (now.empty()) placesOffSince_ = -1;
        else if (placesOffSince_ < 0) placesOffSince_ = Time::frameCount();
        else if (Time::frameCount() - placesOffSince_ >= kPlacesGraceFrames) Fail(now);
    }

    MoneyLedger ledger_;
    std::string fault_;
    int loaded_ = -1;
    int loadedScene_ = -1;
    Ref<GameController> sceneMarker_;
    std::size_t reportsAtLoad_ = 0;
    int towers_ = 0;
    long long towerPaysAtLoad_ = 0;
    bool restartAsked_ = false;
    bool loadAsked_ = false;
    int wonScene_ = -1;
    int placesOffSince_ = -1;
    Moment entry_;
    std::optional<Moment> expectAfterSettle_;
};

std::string Script(const std::vector<Action>& actions) {
    std::string text;
    for (const Action& a : actions) text += a.Line() + "\n";
    return text;
}

TEST_F(RuleKeeperTest, SeededRandomPlayKeepsEveryRule) {
    const bool soak = std::getenv("VL_SOAK") != nullptr;
    std::vector<std::uint32_t> seeds = soak ? std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                            : std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6};
    // VL_RULE_KEEPER_SEEDS=3,4 plays those seeds instead, to chase one finding.
    if (const char* chosen = std::getenv("VL_RULE_KEEPER_SEEDS")) {
        seeds.clear();
        std::istringstream list(chosen);
        for (std::string seed; std::getline(list, seed, ',');)
            if (!seed.empty()) seeds.push_back(static_cast<std::uint32_t>(std::stoul(seed)));
    }
    const long long frames = soak ? 60 * 60 * 10 : 60 * 60 * 2;
    Figures total;
    std::map<MoneyChange::Cause, long long> causes;  // the changes each cause made in the drawn games
    for (std::uint32_t seed : seeds) {
        Figures figures;
        const std::map<MoneyChange::Cause, long long> before = Ledger().Counts();
        std::vector<Action> actions = Draw(seed, frames, figures);
        for (const auto& [cause, count] : Ledger().Counts())
            causes[cause] += count - (before.count(cause) ? before.at(cause) : 0);
        total.frames += figures.frames;
        total.gestures += figures.gestures;
        total.lifecycle += figures.lifecycle;
        total.checks += figures.checks;
        // A clean game needs no replay; a fault must come back from the list alone to be shrunk.
        if (Fault().empty()) continue;
        const std::string drawn = Fault();
        Figures replay;
        const std::string fault = Play(actions, replay);
        if (fault.empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << drawn << "\n(the list of actions does not replay it)";
            continue;
        }
        const std::vector<Action> shortest = Shrink(actions, fault);
        ADD_FAILURE() << "seed " << seed << ": " << fault
                      << (RuleOf(fault) == RuleOf(drawn) ? "" : "\n(the first play found: " + drawn + ")")
                      << "\nshortest replay (" << shortest.size() << " actions, VL_RULE_KEEPER_SCRIPT=FILE):\n"
                      << Script(shortest);
    }
    std::printf("rule keeper: %zu seeds, %lld frames, %lld gestures, %lld lifecycle events, %lld checks\n",
                seeds.size(), total.frames, total.gestures, total.lifecycle, total.checks);
    std::string accounted;
    for (const auto& [cause, count] : causes)
        accounted += std::string(accounted.empty() ? "" : ", ") + MoneyLedger::Name(cause) + " " +
                     std::to_string(count);
    std::printf("rule keeper: money changes accounted for: %s\n", accounted.c_str());
}

// The account is only worth its checks if it sees what it is meant to: each row changes money
// in a level as no honest cause would, and the ledger must name it.
TEST_F(RuleKeeperTest, TheLedgerFindsMoneyWithoutAKnownCause) {
    EnterLevelAsReturningPlayer();
    RunSeconds(1.0f);
    ASSERT_EQ(Ledger().Check(), "");
    struct Case {
        const char* what;
        std::function<void(GameController&)> change;
        const char* found;
    };
    const Case cases[] = {
        {"a direct write", [](GameController& gc) { gc.currentMoney += 5; }, "with no cause"},
        {"a second currency write", [](GameController& gc) { gc.secondCurrency += 5; }, "with no cause"},
        {"no cause named", [](GameController& gc) { gc.IncrementMoney(5); }, "a change with no cause"},
        {"a reward in the wrong currency",
         [](GameController& gc) { gc.UpdateSecondCurrency(5, MoneyChange::Cause::TowerReward); }, "wrong currency"},
        {"a refund that takes", [](GameController& gc) { gc.IncrementMoney(-1, MoneyChange::Cause::Refund); },
         "the wrong way"},
        {"a purchase not paid for",
         [](GameController& gc) { gc.IncrementMoney(-gc.currentMoney - 1, MoneyChange::Cause::Purchase); }, "spent"},
    };
    for (const Case& c : cases) {
        GameController::Instance->IncrementMoney(100, MoneyChange::Cause::Grant);  // something to take from
        c.change(*GameController::Instance);
        engine->Frame(1.0f / 60.0f);
        const std::string found = Ledger().Check();
        EXPECT_NE(found.find(c.found), std::string::npos) << c.what << ": " << found;
        engine->Frame(1.0f / 60.0f);
        EXPECT_EQ(Ledger().Check(), "") << "after " << c.what;
    }
}

// A road through the board's and the circuit's causes on a real level (a purchase, a lit lamp's
// pay, a refund), each frame accounted for; the random player seldom lights a lamp for long.
TEST_F(RuleKeeperTest, APlayedRoadIsAccountedForCauseByCause) {
    EnterLevelAsReturningPlayer();
    const auto play = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine->Frame(1.0f / 60.0f);
            ASSERT_EQ(Ledger().Check(), "") << "frame " << Time::frameCount();
        }
    };
    GameController::Instance->IncrementMoney(5000, MoneyChange::Cause::Grant);
    engine->input().TapKey(KeyCode::X);  // a free lamp
    play(0.2f);
    Tap("HUD/Shop/BatteryButton");
    play(0.2f);
    const auto& parts = Kiv_GridController::Instance->addedParts;
    ASSERT_EQ(parts.size(), 3u);
    Kiv_Part* battery = parts[0].part.get();
    Kiv_Part* lamp = parts[1].part.get();
    Kiv_Part* bought = parts[2].part.get();
    Drag(battery->gameObject(), Find("Circuit/Socket_0"));
    Drag(lamp->gameObject(), Find("Circuit/Lamp_0"));
    const auto before = Ledger().Counts();
    play(6);
    Drag(bought->gameObject(), Find("Bin"));
    play(1);
    const auto count = [&](MoneyChange::Cause cause) {
        const auto it = Ledger().Counts().find(cause);
        const auto was = before.find(cause);
        return (it == Ledger().Counts().end() ? 0 : it->second) - (was == before.end() ? 0 : was->second);
    };
    EXPECT_GT(count(MoneyChange::Cause::Income), 0) << "the docked lamp pays";
    EXPECT_EQ(count(MoneyChange::Cause::Refund), 1);
    EXPECT_GT(Ledger().Counts().at(MoneyChange::Cause::Purchase), 0);
}

// A socket takes whatever part the player lets go in it (a battery in a lamp's socket lights
// nothing, but it is the player's to put there), so a restore that docks a saved part only where
// its kind belongs would send a part the player docked back to the board at the next start.
// Both ways round, the part comes back where it was.
TEST_F(RuleKeeperTest, APartInAnotherKindsSocketComesBackToItAfterAQuit) {
    struct Case {
        KeyCode key;
        const char* socket;
    };
    for (const Case c : {Case{KeyCode::Z, "Circuit/Lamp_0"}, Case{KeyCode::X, "Circuit/Socket_0"}}) {
        keptPrefs.DeleteAll();
        Files::Delete(Kiv_CircuitManager::SavePath());
        EnterLevelAsReturningPlayer();
        engine->input().TapKey(c.key);
        RunSeconds(0.5f);
        Kiv_Part* part = Kiv_GridController::Instance->addedParts.back().part.get();
        const Kiv_PartType kind = part->type;
        Drag(part->gameObject(), Find(c.socket));
        RunSeconds(1.5f);
        auto held = [&] { return Find(c.socket)->GetComponent<Kiv_Slot>()->slottedPart.get(); };
        ASSERT_TRUE(held() && held()->type == kind) << c.socket << " takes the part in play";
        engine->SendApplicationQuit();
        Start();
        ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 2; }, 5));
        RunSeconds(1.5f);
        ASSERT_TRUE(held()) << c.socket << " after the start";
        EXPECT_EQ(held()->type, kind) << c.socket;
    }
}

// Found by seed 1 of the long run: a part flicked over another free holder in the frame before
// its release, at a phase with no physics step since, is let go over a holder whose trigger has
// not heard of it, and leaves one that may not have heard it go. It lands where it was let go,
// and both holders' records follow it there at once, at every frame phase.
TEST_F(RuleKeeperTest, APartFlickedOverAnotherHolderLandsThereAndEveryHolderKnowsIt) {
    struct Case {
        const char* from;
        const char* over;
    };
    const Case cases[] = {{"Board/Cell_0", "Board/Cell_5"},
                          {"Circuit/Socket_0", "Circuit/Lamp_1"},
                          {"Strip_1/Slot_0", "Board/Cell_5"}};
    for (const Case& c : cases)
        for (int phase = 0; phase < 12; ++phase) {
            keptPrefs.DeleteAll();
            Files::Delete(Kiv_CircuitManager::SavePath());
            EnterLevelAsReturningPlayer();
            Kiv_Part* part = Kiv_GridController::Instance->addedParts.at(0).part.get();
            if (std::string(c.from) != "Board/Cell_0") Drag(part->gameObject(), Find(c.from));
            engine->RunFrames(90 + phase);
            ASSERT_EQ(part->transform()->parent()->gameObject(), Find(c.from));
            Vector2 pointer = Pixel(part->transform()->position());
            engine->input().MovePointer(pointer);
            engine->input().PressPointer(pointer);
            engine->Frame(1.0f / 60.0f);
            // Aimed so that the lifted part, not the finger, is over the other holder.
            const Ray ray = Camera::main()->ScreenPointToRay({pointer.x, pointer.y, 0});
            const Vector3 floor = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            const Vector3 at = part->transform()->position();
            const Vector3 target = Find(c.over)->transform()->position();
            const Vector2 aim = Pixel({target.x - (at.x - floor.x), 0, target.z - (at.z - floor.z)});
            // Half way, then there: the part leaves its holder on the way.
            for (const Vector2 step : {(pointer + aim) * 0.5f, aim}) {
                engine->input().MovePointer(step);
                engine->Frame(1.0f / 60.0f);
            }
            engine->input().ReleasePointer(aim);
            engine->RunFrames(120);
            Transform* holder = part->transform()->parent();
            ASSERT_TRUE(holder) << c.from << " phase " << phase;
            EXPECT_EQ(holder->gameObject(), Find(c.over)) << c.from << " phase " << phase;
            const auto* cell = holder->GetComponent<Kiv_GridSlot>();
            const auto* socket = holder->GetComponent<Kiv_Slot>();
            const Kiv_Part* known = cell ? cell->slottedPart.get() : socket ? socket->slottedPart.get() : nullptr;
            EXPECT_EQ(known, part) << c.from << " phase " << phase << ": " << holder->gameObject()->Path()
                                   << " does not know its part";
            EXPECT_EQ(part->isUsed, socket != nullptr) << c.from << " phase " << phase;
            EXPECT_EQ(Kiv_GridController::Instance->UsedSlots(),
                      static_cast<int>(Kiv_GridController::Instance->addedParts.size()))
                << c.from << " phase " << phase;
        }
}

TEST_F(RuleKeeperTest, AScriptReplays) {
    const char* path = std::getenv("VL_RULE_KEEPER_SCRIPT");
    if (!path) GTEST_SKIP() << "VL_RULE_KEEPER_SCRIPT names a script printed by a failing seed";
    std::ifstream in(path);
    std::vector<Action> actions;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) actions.push_back(Action::Parse(line));
    Figures figures;
    EXPECT_EQ(Play(actions, figures), "");
}

}  // namespace
