/*
 * Drives the game through the pointer by splitting what to do from how to do it. When no gesture
 * is under way, a decision picks one action from the scene's state and queues it as a list of
 * small steps; Tick then runs one step per frame until the queue is empty. Success is mostly
 * judged by a last step that looks at the game again, and that step updates the account and prints
 * a line. A scene change drops the queue and resets the per-level state, while the account runs on
 * through the whole play. The same tick also watches for the end panels and feeds the optional
 * record.
 */
#include "content/autoplay/AutoPlayer.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_StripController.hpp"
#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_Bin.hpp"
#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "circuit/Kiv_CircuitWiring.hpp"
#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "platform/app/HostOptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/GameController.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// BuyPart casts its shop index to Kiv_PartType for this name, so the order of its button paths
// must match the enum's values.
const char* KindName(Kiv_PartType type) {
    switch (type) {
        case Kiv_PartType::Soldier: return "battery";
        case Kiv_PartType::Lamp: return "lamp";
        case Kiv_PartType::Transformer: return "transformer";
    }
    return "part";
}

std::string Plural(Kiv_PartType type) {
    return type == Kiv_PartType::Soldier ? "batteries" : std::string(KindName(type)) + "s";
}

bool Active(const GameObject* object) { return object && object->activeInHierarchy(); }

// A part already asked to be destroyed may still be listed this frame, and one in the middle of a
// drag must not be grabbed again.
bool Usable(const Kiv_Part* part) {
    return part && !part->gameObject()->destroyRequested() && !(part->movement && part->movement->isDragged);
}

// Dock uses these values as indexes into its three lists of free sockets, so their order matters
// there.
enum class SocketKind { Strip, Battery, Lamp };

// The strip test comes first, so a socket under a strip is a Strip whatever wiring it carries. One
// with no wiring, or wiring without an emitter, counts as Lamp.
SocketKind KindOf(const Kiv_Slot* socket) {
    if (socket->GetComponentInParent<Zun_StripController>()) return SocketKind::Strip;
    const auto* wiring = socket->GetComponent<Kiv_CircuitWiring>();
    return wiring && wiring->emitter ? SocketKind::Battery : SocketKind::Lamp;
}

// Fractions are cut off: 75.9 seconds gives 75, printed as "1:15".
std::string Clock(float seconds) {
    const int s = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}
}  // namespace

// The options are moved into options_ first, so the model and the generator read from the member,
// not the emptied argument. This depends on options_ being declared before model_ and whims_ in
// the class.
AutoPlayer::AutoPlayer(Engine& engine, Options options)
    : engine_(engine),
      options_(std::move(options)),
      model_(PlayerModel::Of(options_.style, options_.stallAfterLevel)),
      whims_(options_.seed) {
    // Only a model that is not human takes its pace from the options; the human ones keep their
    // own.
    if (!model_.human) model_.thinkEveryFrames = options_.thinkEveryFrames;
    if (options_.record) record_ = std::make_unique<PlayRecord>(options_.record);
}

// A slip of a person; the default player never slips and draws nothing.
bool AutoPlayer::Chance(float p) { return p > 0 && whims_.NextValue() < p; }

int AutoPlayer::LevelNumber() const {
    const int progressed = GameController::Instance ? GameController::Instance->progressedLevels : 1;
    return progressed - 1;
}

// The limit itself is still played in full: with stallAfterLevel 5, level 5 grows and level 6 is
// the first stalled one. The tutorial scene never counts as stalled.
bool AutoPlayer::StalledNow() const {
    return model_.style == Style::Stalled && sceneIndex_ >= 2 && LevelNumber() > model_.stallAfterLevel;
}

// A snapshot of running totals, not of the current level alone. The three part kinds are summed,
// and binned parts are passed on as lost.
PlayRecord::Actions AutoPlayer::Actions() const {
    const Account& a = account_;
    return {.bought = a.bought[0] + a.bought[1] + a.bought[2],
            .merged = a.merged,
            .docked = a.docked,
            .lost = a.binned,
            .upgrades = a.upgradesBought,
            .spent = a.spent,
            .refunded = a.refunded};
}

bool AutoPlayer::Forgotten(const Kiv_Slot* socket) const {
    for (const Ref<Kiv_Slot>& f : forgotten_)
        if (f.get() == socket) return true;
    return false;
}

// Both callbacks hold the shared pointer, which is what keeps the player alive after the caller
// drops its own copy. The quit handler prints the summary only when the play was cut short, since
// Finish has already printed it otherwise.
std::shared_ptr<AutoPlayer> AutoPlayer::Install(Engine& engine, Options options) {
    auto player = std::make_shared<AutoPlayer>(engine, std::move(options));
    engine.AddFrameService([player] { player->Tick(); });
    engine.onApplicationQuit.Subscribe([player] {
        if (!player->finished()) player->PrintSummary();
    });
    return player;
}

// The pointer is released because the dropped steps may have included the release, which would
// leave it pressed. Neither the summary nor onFinished follows from here.
void AutoPlayer::Stop() {
    steps_.clear();
    engine_.input().ReleasePointer();
    finished_ = true;
}

GameHooks::AutoPlayer AutoPlayer::Installer(int argc, char** argv) {
    // A bad command line is the program's to report; the player then keeps its defaults.
    const HostOptions host = HostOptions::Parse(argc, argv, nullptr).value_or(HostOptions{});
    // The command line is parsed once, outside the hook, and the result is copied into it, so argv
    // need not outlive this call.
    return [host](Engine& engine, std::function<void()> endRun) {
        Options options;
        options.seed = host.seed;
        if (const std::optional<PlayerModel> model = PlayerModel::Named(host.player)) {
            options.style = model->style;
            options.stallAfterLevel = model->stallAfterLevel;
        }
        if (!host.record.empty()) {
            options.record = host.record == "-" ? stdout : std::fopen(host.record.c_str(), "w");
            if (!options.record)
                std::fprintf(stderr, "voltlane: cannot write the record \"%s\"\n", host.record.c_str());
        }
        // Without an endRun callback levelsToPlay stays 0 and the player goes on without a goal.
        if (endRun) {
            options.levelsToPlay = host.levels.value_or(2);
            options.onFinished = std::move(endRun);
        }
        Install(engine, std::move(options));
    };
}

void AutoPlayer::Say(const std::string& line) const {
    if (!options_.account) return;
    std::fprintf(options_.account, "autoplay: %s\n", line.c_str());
    // Flushed line by line, so the account is up to date even if the run is cut off.
    std::fflush(options_.account);
}

int AutoPlayer::Money() const { return GameController::Instance ? GameController::Instance->currentMoney : 0; }

Vector2 AutoPlayer::PixelOf(Vector3 world) const {
    const Camera* camera = Camera::main();
    if (!camera) return {0, 0};
    return camera->WorldToScreenPixel(world);
}

// Follows the view ray to the plane y = 0. From a height of 10 with a downward slope of -0.5 the
// factor is -10 / -0.5 = 20. A ray almost level with the floor would divide by nearly zero, so its
// origin is returned instead.
Vector3 AutoPlayer::FloorPoint(Vector2 pixel) const {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const Ray ray = camera->ScreenPointToRay({pixel.x, pixel.y, 0});
    if (std::abs(ray.direction.y) < 1e-4f) return ray.origin;
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

Kiv_Part* AutoPlayer::HeldPart(const Kiv_Slot* socket) const {
    Kiv_Part* part = socket->slotted ? socket->slottedPart.get() : nullptr;
    return Usable(part) ? part : nullptr;
}

// Only queues the tap; nothing reaches the game until Tick runs the steps. Press and release sit
// in separate frames so that the game sees both.
void AutoPlayer::TapPixel(Vector2 pixel) {
    Input& input = engine_.input();
    steps_.push_back([&input, pixel] {
        input.MovePointer(pixel);
        input.PressPointer(pixel);
        return true;
    });
    steps_.push_back([&input, pixel] {
        input.ReleasePointer(pixel);
        return true;
    });
    // Three empty frames let the game react before a following step checks the result or the next
    // decision is made.
    for (int i = 0; i < 3; ++i) steps_.push_back([] { return true; });
}

// True means that a tap was queued, not that it had an effect. A missing, hidden or disabled
// target gives false, which lets callers move on to their next choice.
bool AutoPlayer::TapObject(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    if (!Active(object)) return false;
    if (const RectTransform* rect = RectTransform::Of(object)) {
        const Button* button = object->GetComponent<Button>();
        if (button && !button->IsInteractable()) return false;
        TapPixel(rect->ScreenRect().center());
    } else {
        // Without a RectTransform it is an object in the world: aim a little above its origin.
        TapPixel(PixelOf(object->transform()->position() + Vector3{0, 0.6f, 0}));
    }
    return true;
}

// Queues a whole drag: press, move in stages, correct the aim, release, then call done. The steps
// run in later frames, so they share the pointer and offset through shared pointers and hold the
// part and the target as Refs, which they test before use. After a missed drop done is still
// called, so callbacks must check what really happened; after an abandoned drag it is not.
void AutoPlayer::DragPart(Kiv_Part* part, Ref<GameObject> target, std::function<void()> done) {
    Input& input = engine_.input();
    Ref<Kiv_Part> held = part;
    auto pointer = std::make_shared<Vector2>(PixelOf(part->transform()->position()));
    auto offset = std::make_shared<Vector3>();
    auto abandon = [&input, pointer] { input.ReleasePointer(*pointer); };
    steps_.push_back([&input, pointer, held] {
        if (!held) return false;
        input.MovePointer(*pointer);
        input.PressPointer(*pointer);
        return true;
    });
    // One frame for the press to turn into a drag, as the moves that follow give up unless
    // isDragged is set.
    steps_.push_back([] { return true; });
    const Vector2 from = *pointer;
    const int moves = model_.dragMoves;
    // A missed drop: the finger lets go halfway, wherever the part then is.
    const bool miss = Chance(model_.missDropChance);
    // Each step goes i / moves of the way from the start: with 12 moves, the third stands at a
    // quarter. A miss with 12 moves stops after the sixth, halfway.
    for (int i = 1; i <= (miss ? moves / 2 : moves); ++i)
        steps_.push_back([this, &input, pointer, held, target, from, i, moves, abandon] {
            // The part may merge, vanish or be let go by the game in the middle of the drag. The
            // pointer must be released here, because returning false discards the queued release.
            if (!held || !target || !held->movement || !held->movement->isDragged) {
                abandon();
                return false;
            }
            const Vector3 t = target->transform()->position();
            const Vector2 to = PixelOf({t.x, 0, t.z});
            *pointer = from + (to - from) * (static_cast<float>(i) / moves);
            input.MovePointer(*pointer);
            return true;
        });
    // The part hovers off the pointer by where it was grabbed: measure that, aim again.
    for (int pass = 0; pass < (miss ? 0 : 2); ++pass) {
        // If the part hangs 0.2 to the right of the floor point under the pointer and the target
        // is at x = 7, the pointer goes to 6.8. The second pass measures again from the new place,
        // where the offset may differ.
        steps_.push_back([this, &input, pointer, offset, held, target, abandon] {
            if (!held || !target) {
                abandon();
                return false;
            }
            const Vector3 floor = FloorPoint(*pointer);
            const Vector3 at = held->transform()->position();
            *offset = {at.x - floor.x, 0, at.z - floor.z};
            const Vector3 t = target->transform()->position();
            *pointer = PixelOf({t.x - offset->x, 0, t.z - offset->z});
            input.MovePointer(*pointer);
            return true;
        });
        // Gives the part time to follow the pointer, so that the next measurement or the drop uses
        // its settled position.
        for (int i = 0; i < 3; ++i) steps_.push_back([] { return true; });
    }
    steps_.push_back([&input, pointer] {
        input.ReleasePointer(*pointer);
        return true;
    });
    // The drop needs these frames to take effect before done reads its outcome.
    for (int i = 0; i < 3; ++i) steps_.push_back([] { return true; });
    steps_.push_back([done = std::move(done)] {
        if (done) done();
        return true;
    });
}

// Clears what belongs to one try at a scene. The loss count, the levels already probed and the
// account are kept, as they span several loads.
void AutoPlayer::OnSceneChanged(int index) {
    // The queued steps aim at objects and places of the old scene; the pointer is let go with
    // them.
    steps_.clear();
    engine_.input().ReleasePointer();
    sceneIndex_ = index;
    ended_ = false;
    levelStart_ = Time::time();
    levelMerges_ = levelDocks_ = levelBought_ = 0;
    sceneFrames_ = 0;
    idleAttempt_ = false;
    upgradesLooked_ = false;
    if (record_) record_->OnSceneEntered(index);
    forgotten_.clear();
    // The sockets to leave empty are drawn once per load, so the choice holds for the whole try
    // instead of changing at each look.
    if (Casual() && index >= 2) {
        for (Zun_StripController* strip : engine_.activeScene().FindObjectsOfType<Zun_StripController>(true))
            for (const Ref<Kiv_Slot>& socket : strip->slots)
                if (socket && Chance(model_.forgetSocketChance)) forgotten_.push_back(socket);
    }
    // A game continued from a save may start past the tutorial, and the goal in NoticeEnd waits
    // for this flag.
    if (index >= 2 && !account_.tutorialDone && PlayerPrefs::HasKey(StoredKeys::kTutorialDone))
        account_.tutorialDone = true;
}

// The order matters: a new scene is recognised before its state is read, and the end is noticed
// before a queued step can press a button on the end panel.
void AutoPlayer::Tick() {
    if (finished_) return;
    ++frames_;
    const int index = engine_.activeScene().buildIndex();
    // A restart loads the same index again: the scene's objects are new, so the old HUD is gone.
    if (index != sceneIndex_ || !hud_) {
        OnSceneChanged(index);
        hud_ = GameObject::Find("HUD");
    }
    ++sceneFrames_;
    if (record_) record_->Tick(Actions());
    NoticeEnd();
    if (finished_) return;
    if (!steps_.empty()) {
        // The step leaves the queue before it runs, so clearing the queue afterwards does not
        // touch it. A false result drops the rest of the gesture, its outcome check included.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (!step()) steps_.clear();
        return;
    }
    // Scenes before index 1 have nothing to play.
    if (index < 1) return;
    if (Casual()) {
        if (frames_ < nextThink_) return;
        const int think = model_.thinkEveryFrames;
        // Spreads the looks unevenly around the model's pace: a think of 40 frames passes the
        // bounds 20 and 61. The wait starts only once the last gesture is over.
        nextThink_ = frames_ + whims_.NextInt(think / 2, think * 3 / 2 + 1);
    } else if (frames_ % std::max(1, model_.thinkEveryFrames) != 0) {
        return;
    }
    Decide();
}

// Tries the possible actions in order of priority and stops at the first that queues something, so
// one look starts at most one gesture. False means that nothing was found to do, and the next look
// tries again.
bool AutoPlayer::Decide() {
    if (Panels()) return true;
    const GameObject* play = GameObject::Find("HUD/Play");
    // The board actions use the grid controller without testing it, so this check has to come
    // before them.
    if (!Active(play) || !Kiv_GridController::Instance) return false;
    if (idleAttempt_) {
        // Nothing beyond PLAY until the level is won or lost; one still running at the cap is stuck,
        // not won, and is played for real.
        if (Time::time() - levelStart_ < kIdleProbeCapSeconds) return false;
        // Recorded as an idle try that was not won. The flag is cleared before the restart so that
        // the next try is played normally.
        if (record_) record_->OnAttemptEnded(false, true, Actions());
        Say(std::string("Level ") + std::to_string(sceneIndex_) + " did not win itself; restarting it");
        idleAttempt_ = false;
        return TapObject("HUD/Play/RestartButton");
    }
    // The stalled player has stopped growing: its board plays on its own.
    if (StalledNow()) return false;
    // A person docks what is in hand before looking for pairs; the sharp player merges first.
    // The default player always has merged first.
    const bool mergeFirst = model_.mergeFirst || !model_.human;
    // Only one of the two Merge calls can run in a look. On the second path the chance to overlook
    // a pair is drawn only when there was nothing to dock.
    if (mergeFirst && Merge()) return true;
    if (Dock()) return true;
    if (!mergeFirst && !Chance(model_.overlookMergeChance) && Merge()) return true;
    return BuySocket() || BuyZone() || BuyPart() || BinClutter() || Boost();
}

// finished_ is set before the callback, so if that ends the application, the quit handler does not
// print the summary twice.
void AutoPlayer::Finish() {
    finished_ = true;
    PrintSummary();
    if (options_.onFinished) options_.onFinished();
}

// The end of a try is noticed in every frame, not only when the player next looks: a tap already
// on its way when the end panel opens can land on the panel's button and move the game on, and
// the try would then be missing from the record.
void AutoPlayer::NoticeEnd() {
    // ended_ makes each try count once, although the panel stays open over many frames. It is
    // reset when the scene is loaded again.
    if (ended_ || finished_) return;
    const float took = Time::time() - levelStart_;
    const std::string what = sceneIndex_ == 1 ? std::string("Tutorial") : "Level " + std::to_string(sceneIndex_);
    const std::string did = "bought " + std::to_string(levelBought_) + " parts, merged " +
                            std::to_string(levelMerges_) + ", docked " + std::to_string(levelDocks_);
    if (Active(GameObject::Find("HUD/LevelComplete"))) {
        ended_ = true;
        if (sceneIndex_ == 1) account_.tutorialDone = true;
        else ++account_.levelsCompleted;
        if (record_) record_->OnAttemptEnded(true, idleAttempt_, Actions());
        Say(what + " completed in " + Clock(took) + " of game time (" + did + ")");
        // Clearing the levels is not enough on its own: the tutorial must be done too.
        if (options_.levelsToPlay > 0 && account_.tutorialDone && account_.levelsCompleted >= options_.levelsToPlay)
            Finish();
    } else if (Active(GameObject::Find("HUD/LevelFailed"))) {
        ended_ = true;
        ++account_.levelsFailed;
        if (record_) record_->OnAttemptEnded(false, idleAttempt_, Actions());
        // The count belongs to one level number; a loss on another level starts again from zero.
        if (failsLevel_ != LevelNumber()) failsHere_ = 0;
        failsLevel_ = LevelNumber();
        ++failsHere_;
        // With kStalledTries at 3, the third loss on the same level ends the play, without a
        // retry.
        if (StalledNow() && failsHere_ >= kStalledTries) {
            Say(what + " failed after " + Clock(took) + "; stalled since level " +
                std::to_string(model_.stallAfterLevel) + ", it stops here");
            Finish();
            return;
        }
        Say(what + " failed after " + Clock(took) + " (" + did + "); retrying");
    }
}

// Handles the screens that lie over the game, before any board action. An end panel takes
// precedence over the start screen.
bool AutoPlayer::Panels() {
    if (Active(GameObject::Find("HUD/LevelComplete"))) return TapObject("HUD/LevelComplete/NextButton");
    if (Active(GameObject::Find("HUD/LevelFailed"))) return TapObject("HUD/LevelFailed/RetryButton");
    if (Active(GameObject::Find("HUD/StartScreen"))) {
        // The progress, the save file and the battle each set the money in the first frames.
        if (sceneFrames_ < 10) return false;
        if (record_) record_->OnStartScreen(Actions());
        const int progressed = GameController::Instance ? GameController::Instance->progressedLevels : 0;
        // Each progress value gets one idle try; after that the probe plays the level for real.
        const bool idle = options_.style == Style::Probe && sceneIndex_ >= 2 && !probed_.count(progressed);
        // The idle try taps PLAY and nothing else; the upgrades it could buy wait for the real tries.
        // A careless player looks at the upgrades only now and then.
        if (!upgradesLooked_) {
            upgradesLooked_ = true;
            // Drawn once per start screen, since this code runs again after each upgrade bought. A
            // chance of 1 or more skips the draw and leaves the generator untouched.
            upgradesWanted_ = model_.upgradeChance >= 1 || Chance(model_.upgradeChance);
            upgradesLeft_ = model_.upgradesPerLook;
        }
        // One upgrade per look: returning true brings the player back here later for the next. A
        // count of -1 is never lowered, so buying goes on until no button accepts a tap.
        if (!idle && upgradesWanted_ && upgradesLeft_ != 0 && !StalledNow() && BuyUpgrades()) {
            if (upgradesLeft_ > 0) --upgradesLeft_;
            return true;
        }
        // The clock starts again at PLAY, so the time spent on upgrades is not part of the level.
        levelStart_ = Time::time();
        if (!TapObject("HUD/StartScreen/PlayButton")) return false;
        if (record_) record_->OnPlay();
        if (idle) {
            probed_.insert(progressed);
            idleAttempt_ = true;
            Say("Level " + std::to_string(sceneIndex_) + ": PLAY and nothing else, to see if it wins itself");
        }
        return true;
    }
    return false;
}

// Takes the first button that can be tapped, so health is preferred to fire rate, and fire rate to
// speed.
bool AutoPlayer::BuyUpgrades() {
    const char* names[] = {"HealthButton", "FireRateButton", "SpeedButton"};
    for (const char* name : names)
        if (TapObject(std::string("HUD/StartScreen/Upgrades/") + name)) {
            ++account_.upgradesBought;
            Say(std::string("upgrade ") + name);
            return true;
        }
    return false;
}

// Looks for a loose part that can merge with another on the board or with one already in a socket.
// Only board parts are dragged, so a docked part is improved where it stands.
bool AutoPlayer::Merge() {
    std::vector<Kiv_Part*> board;
    for (const auto& item : Kiv_GridController::Instance->addedParts)
        if (Usable(item.part.get())) board.push_back(item.part.get());
    std::vector<Kiv_Part*> targets = board;
    engine_.activeScene().ForEachOfType<Kiv_Slot>([&](Kiv_Slot* socket) {
        if (Kiv_Part* held = HeldPart(socket)) targets.push_back(held);
    });
    for (Kiv_Part* a : board)
        for (Kiv_Part* b : targets) {
            if (!a->CanMergeWith(*b)) continue;
            Ref<Kiv_Part> merged = a;
            const int level = a->partLevel;
            const Kiv_PartType type = a->type;
            // A merge counts only if the dragged part is still there at a higher level: from 2 to
            // 3 counts, while a missed drop leaves it at 2.
            DragPart(a, b->gameObject(), [this, merged, level, type] {
                if (!merged || merged->partLevel <= level) return;
                ++account_.merged;
                ++levelMerges_;
                Say("merged two level-" + std::to_string(level) + " " + Plural(type));
            });
            return true;
        }
    return false;
}

// Sorts the open sockets by kind, then moves the first board part that has a fitting one.
bool AutoPlayer::Dock() {
    std::vector<Kiv_Slot*> free[3];
    engine_.activeScene().ForEachOfType<Kiv_Slot>([&](Kiv_Slot* socket) {
        if (socket->isUnlocked && !socket->slotted && !Forgotten(socket))
            free[static_cast<int>(KindOf(socket))].push_back(socket);
    });
    for (const auto& item : Kiv_GridController::Instance->addedParts) {
        Kiv_Part* part = item.part.get();
        if (!Usable(part)) continue;
        Kiv_Slot* socket = nullptr;
        // Soldiers fill the strips before the battery sockets; lamps and transformers share the
        // third list. A part with no fitting socket is passed over, so it does not block those
        // behind it.
        if (part->type == Kiv_PartType::Soldier) {
            if (!free[0].empty()) socket = free[0].front();
            else if (!free[1].empty()) socket = free[1].front();
        } else if (!free[2].empty()) {
            socket = free[2].front();
        }
        if (!socket) continue;
        Ref<Kiv_Part> docked = part;
        Ref<Kiv_Slot> into = socket;
        const std::string where = socket->gameObject()->Path();
        DragPart(part, socket->gameObject(), [this, docked, into, where] {
            // The socket must hold this very part; another one may have landed there meanwhile.
            if (!docked || !into || into->slottedPart.get() != docked.get()) return;
            ++account_.docked;
            ++levelDocks_;
            Say("docked a level-" + std::to_string(docked->partLevel) + " " + KindName(docked->type) + " in " + where);
        });
        return true;
    }
    return false;
}

bool AutoPlayer::BuySocket() {
    Kiv_Slot* cheapest = nullptr;
    engine_.activeScene().ForEachOfType<Kiv_Slot>([&](Kiv_Slot* socket) {
        // The strict comparison keeps the first of several sockets at the same price.
        if (!socket->isUnlocked && socket->cost <= Money() && (!cheapest || socket->cost < cheapest->cost))
            cheapest = socket;
    });
    if (!cheapest) return false;
    const std::string where = cheapest->gameObject()->Path();
    const int cost = cheapest->cost;
    TapPixel(PixelOf(cheapest->transform()->position() + Vector3{0, 1.2f, 0}));
    Ref<Kiv_Slot> bought = cheapest;
    // Runs after the tap's empty frames. The price is charged to the account only if the socket
    // really opened, using the cost read before the purchase.
    steps_.push_back([this, bought, where, cost] {
        if (bought && bought->isUnlocked) {
            ++account_.socketsBought;
            account_.spent += cost;
            Say("bought socket " + where + " for $" + std::to_string(cost));
        }
        return true;
    });
    return true;
}

bool AutoPlayer::BuyZone() {
    Kiv_Zone* zone = nullptr;
    GameObject* sign = nullptr;
    // Returning false stops the walk at the first suitable zone, which also keeps sign pointing at
    // that zone's own sign. With the margin of 500, a zone costing 300 needs 800 in hand.
    engine_.activeScene().ForEachOfType<Kiv_Zone>([&](Kiv_Zone* candidate) {
        if (candidate->unlocked()) return true;
        Transform* signT = candidate->lockedPanel ? candidate->lockedPanel->transform()->Find("Sign") : nullptr;
        sign = signT ? signT->gameObject() : nullptr;
        // Keep enough to go on buying batteries after the zone.
        if (!Active(sign) || candidate->cost + 500 > Money()) return true;
        zone = candidate;
        return false;
    });
    if (!zone) return false;
    const std::string name = zone->gameObject()->name;
    TapPixel(PixelOf(sign->transform()->position() + Vector3{0, 0.6f, 0}));
    Ref<Kiv_Zone> bought = zone;
    const int cost = zone->cost;
    steps_.push_back([this, bought, name, cost] {
        if (bought && bought->unlocked()) {
            ++account_.zonesBought;
            account_.spent += cost;
            Say("bought circuit " + name);
        }
        return true;
    });
    return true;
}

bool AutoPlayer::BuyPart() {
    const Kiv_GridController* grid = Kiv_GridController::Instance.get();
    // A full board has no place for a new part; making room is left to BinClutter.
    if (grid->UsedSlots() >= grid->MaxSlots()) return false;
    bool freeLampSocket = false;
    // Stops at the first free lamp socket, so a later occupied one cannot overwrite the answer.
    engine_.activeScene().ForEachOfType<Kiv_Slot>([&](Kiv_Slot* socket) {
        freeLampSocket = socket->isUnlocked && !socket->slotted && KindOf(socket) == SocketKind::Lamp;
        return !freeLampSocket;
    });
    const char* paths[] = {"HUD/Shop/BatteryButton", "HUD/Shop/LampButton", "HUD/Shop/TransformerButton"};
    // A person fills a dark lamp socket first (the board says so): a lamp pays all through the
    // level. The default player keeps to soldiers first, as it always has.
    const int order[][3] = {{0, 1, 2}, {1, 0, 2}};
    for (int kind : order[Casual() && freeLampSocket ? 1 : 0]) {
        GameObject* object = GameObject::Find(paths[kind]);
        const Kiv_BuyButton* buy = object ? object->GetComponent<Kiv_BuyButton>() : nullptr;
        if (!buy || !Active(object) || buy->cost > Money()) continue;
        // Lamps and transformers only for an empty lamp socket, and never at the cost of soldiers.
        if (kind > 0 && (!freeLampSocket || Money() < buy->cost + 400)) continue;
        const int cost = buy->cost;
        if (!TapObject(paths[kind])) continue;
        ++account_.bought[kind];
        account_.spent += cost;
        ++levelBought_;
        Say("bought a " + std::string(KindName(static_cast<Kiv_PartType>(kind))) + " for $" + std::to_string(cost));
        return true;
    }
    return false;
}

// Acts only on a full board, and frees one place per look.
bool AutoPlayer::BinClutter() {
    const Kiv_GridController* grid = Kiv_GridController::Instance.get();
    GameObject* bin = GameObject::Find("Bin");
    if (grid->UsedSlots() < grid->MaxSlots() || !Active(bin)) return false;
    Kiv_Part* junk = nullptr;
    for (const auto& item : grid->addedParts) {
        Kiv_Part* part = item.part.get();
        if (!Usable(part)) continue;
        // Lamps and transformers go before soldiers; the lowest level first.
        auto rank = [](const Kiv_Part* p) { return (p->type == Kiv_PartType::Soldier ? 100 : 0) + p->partLevel; };
        // The 100 keeps the groups apart, as levels stay well below it: a level-10 lamp ranks 10
        // and a level-1 soldier 101, so the lamp goes first.
        if (!junk || rank(part) < rank(junk)) junk = part;
    }
    if (!junk) return false;
    const std::string what = KindName(junk->type);
    // Worked out now, because the part is gone by the time the drop is confirmed.
    const int refund = Kiv_Bin::RefundFor(*junk);
    Ref<Kiv_Part> thrown = junk;
    DragPart(junk, bin, [this, what, refund, thrown] {
        // Here success is the reverse of a merge: the part must have vanished or be marked for
        // destruction. If it is still there, the drop missed the bin.
        if (thrown && !thrown->gameObject()->destroyRequested()) return;
        ++account_.binned;
        account_.refunded += refund;
        Say("binned a " + what + " to make room");
    });
    return true;
}

// The last resort, when nothing else is worth doing. Taps a fixed point on the floor during a
// running battle, with at least 8 seconds of game time between taps for a human model and 4 for
// the others.
bool AutoPlayer::Boost() {
    const Zun_BattleController* battle = Zun_BattleController::Instance.get();
    const float every = Casual() ? 8.0f : 4.0f;
    if (!battle || !battle->isLevelActive || !battle->IsBattleStarted() || Time::time() - lastBoost_ < every)
        return false;
    lastBoost_ = Time::time();
    ++account_.boosts;
    TapPixel(PixelOf({-2, 0, 6}));
    return true;
}

// Goes through Say, so it prints nothing when no account file is set.
void AutoPlayer::PrintSummary() const {
    const Account& a = account_;
    Say("summary: tutorial " + std::string(a.tutorialDone ? "done" : "not finished") + ", levels completed " +
        std::to_string(a.levelsCompleted) + ", failed " + std::to_string(a.levelsFailed) + "; bought " +
        std::to_string(a.bought[0]) + " batteries, " + std::to_string(a.bought[1]) + " lamps, " +
        std::to_string(a.bought[2]) + " transformers; " + std::to_string(a.merged) + " merges, " +
        std::to_string(a.docked) + " docks, " + std::to_string(a.socketsBought) + " sockets, " +
        std::to_string(a.zonesBought) + " circuits, " + std::to_string(a.upgradesBought) + " upgrades, " +
        std::to_string(a.binned) + " binned");
}
