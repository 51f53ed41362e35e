// What a player sees at a glance: in every camera framing and on every portrait phone, the fight
// stands below the HUD, everything a finger reaches lies on the screen and clear of the HUD and
// the shop, and no two panels or floating texts lie over each other. Positions come from the
// automation driver's `where` step, as a script would ask for them.
#include "ContentTest.hpp"

#include <array>
#include <functional>
#include <sstream>
#include <vector>

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyUnitController.hpp"
#include "battle/Zun_PlayerUnitController.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_Part.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "circuit/Kiv_Zone.hpp"
#include "content/feedback/ScreenAnchor.hpp"
#include "content/scenes/Templates.hpp"
#include "interface/UIController.hpp"
#include "platform/app/AutomationDriver.hpp"
#include "platform/app/ObjectSelector.hpp"
#include "platform/nav/NavMeshAgent.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/storage/Json.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {

// One portrait screen to test on. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores, and the size is in pixels.
struct Phone {
    const char* name;
    int width, height;
};

// One parsed answer of the driver, in screen pixels with y growing upward. `rect` takes in the
// labels; `model` is empty when the answer has none or gives null, so readers must check it before
// use.
struct Where {
    Rect rect;
    std::optional<Rect> model;  // the pieces alone, without their labels
    bool covered = false;
};

// Strict comparisons let neighbours share an edge: spans 0 to 10 and 10 to 20 do not overlap,
// since 10 < 10 is false, while 0 to 10 and 9 to 20 do.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
// Touching the border still counts as inside, so an object that ends exactly at the screen's edge
// passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}
// Written as corners, left, bottom, right, top, the same order in which the driver's answer gives
// them, so a failure message can be compared with a `where` answer directly.
std::string Text4(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.xMin() << ", " << r.yMin() << ", " << r.xMax() << ", " << r.yMax() << "]";
    return s.str();
}

class ScreenLayoutTest : public ContentTest, public ::testing::WithParamInterface<Phone> {
protected:
    // The base set-up has to come first, because the lines after it use the engine. The size is in
    // place before a test body starts, so the scenes it loads are laid out for this phone.
    void SetUp() override {
        ContentTest::SetUp();
        engine->input().screenWidth = GetParam().width;
        engine->input().screenHeight = GetParam().height;
    }

    Rect ScreenRect() const {
        return Rect(0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    }

    // The `where` step's answer for `path`, or none when the step failed.
    std::optional<Where> AskWhere(const std::string& path) {
        // The driver writes its answer to a string here instead of the console. What it writes to
        // `err` is dropped, so a caller learns just that the step gave no answer.
        std::ostringstream out, err;
        AutomationDriver driver(*engine, out, err);
        if (!driver.RunStep("where " + path, 1)) return std::nullopt;
        std::istringstream lines(out.str());
        std::string line;
        while (std::getline(lines, line)) {
            // The output may hold other lines too: a line that is not JSON or has no "rect" is
            // passed over, and the first one that has it is the answer.
            auto json = JsonParse(line);
            if (!json || !json->contains("rect")) continue;
            const Json& r = (*json)["rect"];
            // The answer gives two corners, while Rect wants a corner and a size: [100, 200, 300,
            // 500] becomes x 100, y 200, width 200, height 300.
            auto rectOf = [](const Json& a) {
                const float x0 = a[0].get<float>(), y0 = a[1].get<float>();
                return Rect(x0, y0, a[2].get<float>() - x0, a[3].get<float>() - y0);
            };
            std::optional<Rect> model;
            if (json->contains("model") && !(*json)["model"].is_null()) model = rectOf((*json)["model"]);
            return Where{rectOf(r), model, (*json)["covered"].get<bool>()};
        }
        // A step that succeeded without printing a rectangle ends here, and looks to the caller
        // just like a step that failed.
        return std::nullopt;
    }

    // The smallest rectangle around the given interface objects. Missing or hidden ones are
    // skipped, so the result follows what is active at the moment of the call.
    static Rect UnionOf(const std::vector<std::string>& paths) {
        // The limits start inside out, far beyond any screen, so the first rectangle found
        // replaces all four. Boxes from 10 to 50 and 40 to 90 across give 10 to 90.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const std::string& path : paths) {
            GameObject* o = Find(path);
            if (!o || !o->activeInHierarchy()) continue;
            const Rect r = RectTransform::Of(o)->ScreenRect();
            x0 = std::min(x0, r.xMin()), y0 = std::min(y0, r.yMin());
            x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // From the top of the screen down to the lowest thing the HUD shows up there.
    Rect HudRect() const {
        const Rect top = UnionOf({"HUD/TopBar", "HUD/MoneyText", "HUD/LevelText", "HUD/SecondCurrencyText",
                                  "HUD/Play/IncomeRateText", "HUD/Play/RestartButton"});
        // Widened to the full width and up to the screen's top, so a gap between two HUD items
        // still counts as HUD. With the lowest item at y 1600 of 1920 the band is 1600 to 1920.
        return Rect(0, top.yMin(), static_cast<float>(GetParam().width), GetParam().height - top.yMin());
    }
    // The shop's counterpart at the foot of the screen: full width, from y 0 to the top of the
    // highest button, so the gaps between the buttons and below them are taken too.
    Rect ShopRect() const {
        const Rect buttons = UnionOf({"HUD/Shop/BatteryButton", "HUD/Shop/LampButton", "HUD/Shop/TransformerButton"});
        return Rect(0, 0, static_cast<float>(GetParam().width), buttons.yMax());
    }

    // Keeps the order of the paths and drops those not shown, which lets the lists below name
    // things from both states of a zone without knowing which state it is in.
    static std::vector<std::string> ShownOf(const std::vector<std::string>& paths) {
        std::vector<std::string> shown;
        for (const std::string& p : paths)
            if (Shown(p)) shown.push_back(p);
        return shown;
    }
    // What a finger drags to or taps. The list is built anew at each call, so a zone's sign and
    // its sockets come and go with their panels. An object added to the circuit has to be named
    // here to be checked.
    static std::vector<std::string> Reachable() {
        std::vector<std::string> paths = {"Bin", "Circuit/Socket_0", "Circuit/Lamp_0", "Circuit/Lamp_1"};
        // Nine cells, Cell_0 to Cell_8. The counts in these loops have to match the scene, since a
        // name that is not shown is dropped without a failure.
        for (int i = 0; i < 9; ++i) paths.push_back("Board/Cell_" + std::to_string(i));
        for (int s = 1; s <= 2; ++s)
            for (int i = 0; i < 3; ++i) paths.push_back("Strip_" + std::to_string(s) + "/Slot_" + std::to_string(i));
        for (int z = 1; z <= 2; ++z) {
            const std::string zone = "Circuit/Zone_" + std::to_string(z);
            paths.push_back(zone + "/LockedPanel/Sign");
            paths.push_back(zone + "/UnlockedPanel/Socket_" + std::to_string(z));
            for (int i = 0; i < 2; ++i)
                paths.push_back(zone + "/UnlockedPanel/Lamp_" + std::to_string(z) + "_" + std::to_string(i));
        }
        return ShownOf(paths);
    }
    // The fight's own objects. ExpectFramed holds these to the screen and the HUD but not to the
    // shop, unlike the list of reachable things.
    static std::vector<std::string> Battle() {
        return ShownOf({"Area_0/Tower_0", "Area_0/Tower_1", "Battleground", "Strip_1/Cannon", "Strip_2/Cannon"});
    }

    // The fight's band, from the top of its towers to the foot of the lane sockets, as a share of
    // the screen's height.
    float BattleShare() {
        // Since y grows upward, `top` collects the smallest y and `bottom` the largest; their
        // difference is the band's full height. With nothing measured it stays far below zero, so
        // a test for a least share fails instead of passing.
        float top = 1e9f, bottom = -1e9f;
        std::vector<std::string> paths = ShownOf({"Area_0/Tower_0", "Area_0/Tower_1", "Area_0/Tower_2"});
        for (int s = 1; s <= 2; ++s)
            for (int i = 0; i < 3; ++i) paths.push_back("Strip_" + std::to_string(s) + "/Slot_" + std::to_string(i));
        for (const std::string& path : ShownOf(paths)) {
            auto at = AskWhere(path);
            if (!at) continue;
            top = std::min(top, at->rect.yMin()), bottom = std::max(bottom, at->rect.yMax());
        }
        return (bottom - top) / static_cast<float>(GetParam().height);
    }

    // Every fault of one framing, one line each.
    void ExpectFramed(const std::string& framing) {
        // The HUD and shop are measured anew for each framing, because the texts and buttons they
        // are built from can change while the level runs.
        const Rect screen = ScreenRect(), hud = HudRect(), shop = ShopRect();
        for (const std::string& path : Battle()) {
            auto at = AskWhere(path);
            // A fatal check inside a helper leaves that helper but not the test that called it. An
            // object without an answer therefore ends this framing's checks, and the test goes on
            // with its next step.
            ASSERT_TRUE(at) << framing << ": " << path;
            // Ending exactly at the HUD's lower edge is allowed: with the HUD from y 1600, a tower
            // reaching 1600 passes and one reaching 1601 fails.
            EXPECT_TRUE(Inside(at->rect, screen) && at->rect.yMax() <= hud.yMin() && !at->covered)
                << framing << ": the fight's " << path << " at " << Text4(at->rect) << (at->covered ? " (covered)" : "")
                << " must lie on the screen " << Text4(screen) << " below the HUD from y " << hud.yMin();
        }
        for (const std::string& path : Reachable()) {
            auto at = AskWhere(path);
            ASSERT_TRUE(at) << framing << ": " << path;
            // Here the shop counts as well, since a finger aimed at a socket behind a button would
            // meet the button.
            EXPECT_TRUE(Inside(at->rect, screen) && !Overlap(at->rect, hud) && !Overlap(at->rect, shop) && !at->covered)
                << framing << ": " << path << " at " << Text4(at->rect) << (at->covered ? " (covered)" : "")
                << " must lie on the screen, below the HUD from y " << hud.yMin() << " and above the shop to y "
                << shop.yMax();
        }
    }

    // Panels and floating texts that the player reads: no two lie over each other. A badge
    // wholly inside its band is deliberate; a floating text never lies on anything.
    void ExpectNoPanelOverlaps(const std::string& moment) {
        // One thing the player reads. `floating` marks the stricter kind, for which even lying
        // wholly inside another box is a fault.
        struct Box {
            GameObject* object;
            Rect rect;
            bool floating;
        };
        const Rect screen = ScreenRect();
        const float screenArea = screen.width * screen.height;
        std::vector<Box> boxes;
        const GameObject* expressions = Find("HUD/Expressions");
        const GameObject* notices = Find("HUD/Notices");
        const GameObject* effects = Find("HUD/Effects");
        for (RectTransform* t : engine->activeScene().FindObjectsOfType<RectTransform>()) {
            GameObject* o = t->gameObject();
            const Rect r = t->ScreenRect();
            // A box over more than 80 % of the screen is a backdrop, which everything may lie on.
            // At 1080 by 1920 the limit is 1,658,880 square pixels: 1080 by 1600 is a backdrop,
            // 1080 by 1500 a panel.
            const bool fullScreen = r.width * r.height > 0.8f * screenArea;
            const Transform* parent = o->transform()->parent();
            // Direct children alone count as floating; something deeper inside a word or notice is
            // judged as a panel or not at all.
            const bool floating = (expressions && parent == expressions->transform()) ||
                                  (notices && parent == notices->transform());
            // Sparks of feedback (coins, flashes, rings) fly over everything and are never read.
            bool spark = false;
            // The whole chain of parents is climbed, so a spark is found at any depth below
            // HUD/Effects. Without that object the loop ends at once and nothing is skipped.
            for (const Transform* up = parent; up && effects; up = up->parent())
                spark = spark || up == effects->transform();
            if (spark) continue;
            const Image* image = o->GetComponent<Image>();
            // Text standing straight on a backdrop has no panel of its own to speak for it, so it
            // gets a box. Text on a smaller panel is covered by that panel's box.
            const Image* parentImage = parent ? parent->gameObject()->GetComponent<Image>() : nullptr;
            const bool onBackdrop = parentImage &&
                                    RectTransform::Of(parent->gameObject())->ScreenRect().width *
                                            RectTransform::Of(parent->gameObject())->ScreenRect().height >
                                        0.8f * screenArea;
            // An image with almost no opacity is left out, since the player cannot see it lying
            // over anything.
            const bool panel = image && !fullScreen && image->color.a > 0.01f;
            const bool backdropText = o->GetComponent<::Text>() && onBackdrop;
            if (floating || panel || backdropText) boxes.push_back({o, r, floating});
        }
        // The climb starts at the parent of `b`, so an object is not its own ancestor. Relatives
        // are excused because a child is meant to be drawn on its parent.
        auto ancestor = [](const GameObject* a, const GameObject* b) {
            for (const Transform* t = b->transform()->parent(); t; t = t->parent())
                if (t->gameObject() == a) return true;
            return false;
        };
        // Starting `j` after `i` meets each pair once, so one overlap gives one failure line.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                if (!Overlap(a.rect, b.rect) || ancestor(a.object, b.object) || ancestor(b.object, a.object)) continue;
                const bool nested = Inside(a.rect, b.rect) || Inside(b.rect, a.rect);
                // A badge at [10, 10, 20, 20] in a band [0, 0, 100, 50] passes when neither
                // floats. Moved to [90, 10, 110, 20] it sticks out and fails, and a floating word
                // fails in both places.
                EXPECT_FALSE(a.floating || b.floating || !nested)
                    << moment << ": " << a.object->Path() << " " << Text4(a.rect) << " lies over " << b.object->Path()
                    << " " << Text4(b.rect);
            }
    }

    // The words that float up are read whole: on the screen and clear of every enemy tower.
    void ExpectWordsClear(const std::string& moment) {
        const GameObject* expressions = Find("HUD/Expressions");
        ASSERT_TRUE(expressions);
        std::vector<std::pair<std::string, Rect>> towers;
        for (const std::string& path : ShownOf({"Area_0/Tower_0", "Area_0/Tower_1", "Area_0/Tower_2"}))
            if (auto at = AskWhere(path)) towers.push_back({path, at->rect});
        // Without a tower to compare with, the overlap checks below would pass having tested
        // nothing.
        ASSERT_FALSE(towers.empty()) << moment;
        int words = 0;
        for (int i = 0; i < expressions->transform()->childCount(); ++i) {
            GameObject* word = expressions->transform()->GetChild(i)->gameObject();
            // Words held by a ScreenAnchor are not judged here and do not count towards the words
            // found.
            if (!word->activeInHierarchy() || word->GetComponent<ScreenAnchor>()) continue;
            ++words;
            const Rect r = RectTransform::Of(word)->ScreenRect();
            EXPECT_TRUE(Inside(r, ScreenRect())) << moment << ": " << word->Path() << " at " << Text4(r);
            for (const auto& [path, tower] : towers)
                EXPECT_FALSE(Overlap(r, tower)) << moment << ": " << word->Path() << " " << Text4(r) << " lies over "
                                                << path << " " << Text4(tower);
        }
        // Guards against a call made too late, when the words are gone and the loop had nothing to
        // check. Callers must spawn a word shortly before.
        EXPECT_GT(words, 0) << moment;
    }

    // Starts the playable level from whatever scene is up. Fetch the scene's controllers after
    // this call, since loading puts new objects in place of the old.
    void PlayLevel() {
        engine->LoadSceneNow(2);
        RunSeconds(0.5f);
        Tap("HUD/StartScreen/PlayButton");
        RunSeconds(0.5f);
    }
    // Buys a zone as a player would, with a tap on its sign. The money is set, not added, so the
    // price cannot be what stops it, and the sign must be on the screen. The tests buy zone 1
    // before zone 2.
    void BuyZone(int index) {
        GameController::Instance->currentMoney = 1000000;
        auto sign = AskWhere("Circuit/Zone_" + std::to_string(index) + "/LockedPanel/Sign");
        ASSERT_TRUE(sign);
        TapPixel(sign->rect.center());
        // Callers measure right after this returns, so the wait also has to cover the move to the
        // wider framing.
        RunSeconds(2.5f);
        ASSERT_TRUE(Find("Circuit/Zone_" + std::to_string(index))->GetComponent<Kiv_Zone>()->unlocked());
    }
    // The `where` selector of the first object of `Type` that `wanted` accepts, or empty.
    template <class Type>
    std::string FirstOf(const std::string& kind, const std::function<bool(const Type&)>& wanted) {
        // Tries "@Kind#0", "@Kind#1" and so on until nothing resolves. If the first enemy is
        // inactive and the second active, the answer ends in "#1". It names a place in a list, not
        // an object, so use it before more frames run.
        for (int i = 0;; ++i) {
            const std::string selector = "@" + kind + "#" + std::to_string(i);
            std::string error;
            auto found = ObjectSelector::Resolve(engine->activeScene(), selector, &error);
            if (!found) return {};
            // The cast is not checked at run time: `kind` has to be the name of `Type` itself, or
            // the predicate reads the wrong kind of object.
            if (wanted(*static_cast<const Type*>(found->component))) return selector;
        }
    }

    // A piece is read at a glance: a level-1 battery's model fills most of its cell, and a docked
    // part, a running soldier and an enemy each stand tall enough to tell apart, with its labels on
    // the screen.
    void ExpectReadable(const std::string& framing, GameObject* onBoard, GameObject* docked, GameObject* inStrip) {
        // Least heights are given for a screen 1080 pixels wide and scale with the width: 60 stays
        // 60 there and would be 40 on a screen 720 wide.
        const float perPixel = static_cast<float>(GetParam().width) / 1080.0f;
        // The battery's parent is taken to be its cell, so `onBoard` must still stand on the board
        // and not have been dragged to a socket or strip.
        auto cell = AskWhere(onBoard->transform()->parent()->gameObject()->Path() + "/Tile");
        auto piece = AskWhere(onBoard->Path());
        ASSERT_TRUE(cell && piece && piece->model) << framing;
        // A cell 200 pixels wide asks for a model at least 90 wide. The labels are left out, since
        // they could make a small piece look large enough.
        EXPECT_GE(piece->model->width, 0.45f * cell->rect.width)
            << framing << ": the level-1 battery's model " << Text4(*piece->model) << " in its cell "
            << Text4(cell->rect);
        const Rect screen = ScreenRect();
        struct Seen {
            const char* what;
            std::string selector;
            float height = 60;
        };
        // The soldier and the enemy are looked up while this list is built, so WaitForTheFight
        // must have run just before. An empty selector means none was found and fails below.
        const std::vector<Seen> seen = {
            {"docked part", docked->Path()},
            {"part in a strip", inStrip->Path()},
            {"soldier",
             FirstOf<Zun_PlayerUnitController>("Zun_PlayerUnitController",
                                               [](const Zun_PlayerUnitController& u) {
                                                   // An enabled NavMeshAgent tells a soldier that runs
                                                   // from a unit that is merely present.
                                                   const NavMeshAgent* agent = u.GetComponent<NavMeshAgent>();
                                                   return agent && agent->enabled() &&
                                                          u.gameObject()->activeInHierarchy();
                                               })},
            {"enemy", FirstOf<Zun_EnemyUnitController>("Zun_EnemyUnitController",
                                                       [](const Zun_EnemyUnitController& e) {
                                                           return e.gameObject()->activeInHierarchy();
                                                       })},
        };
        for (const Seen& s : seen) {
            ASSERT_FALSE(s.selector.empty()) << framing << ": no " << s.what << " to look at";
            auto at = AskWhere(s.selector);
            ASSERT_TRUE(at && at->model) << framing << ": " << s.what;
            EXPECT_GE(at->model->height, s.height * perPixel)
                << framing << ": the " << s.what << " " << s.selector << " stands " << at->model->height << " px at "
                << Text4(*at->model);
        }
        // The lamp waits for a battery, and says so over its circuit.
        EXPECT_TRUE(Shown("Circuit/UnlitLamps/Hint")) << framing << ": a docked lamp without a battery has no hint";
        for (const std::string& path :
             {onBoard->Path(), docked->Path(), inStrip->Path(), std::string("Circuit/UnlitLamps/Hint")}) {
            // This time the full rectangle counts: a piece whose model is on the screen still
            // fails if its label is cut off.
            auto at = AskWhere(path);
            ASSERT_TRUE(at) << framing << ": " << path;
            EXPECT_TRUE(Inside(at->rect, screen))
                << framing << ": " << path << " with its labels at " << Text4(at->rect) << " (the model at "
                << (at->model ? Text4(*at->model) : "none") << ") leaves the screen";
        }
    }

    // Returns once an active enemy and a soldier with an enabled agent exist together, or fails
    // after 20 seconds. Soldiers come from a battery in a strip, so one has to be placed first.
    void WaitForTheFight() {
        auto fighting = [&] {
            return !FirstOf<Zun_EnemyUnitController>("Zun_EnemyUnitController",
                                                     [](const Zun_EnemyUnitController& e) {
                                                         return e.gameObject()->activeInHierarchy();
                                                     })
                        .empty() &&
                   !FirstOf<Zun_PlayerUnitController>("Zun_PlayerUnitController",
                                                      [](const Zun_PlayerUnitController& u) {
                                                          const NavMeshAgent* agent = u.GetComponent<NavMeshAgent>();
                                                          return agent && agent->enabled();
                                                      })
                        .empty();
        };
        ASSERT_TRUE(RunUntil(fighting, 20));
    }
};

TEST_P(ScreenLayoutTest, PiecesStandLargeEnoughToReadInEveryFraming) {
    PlayLevel();
    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    // Kiv_PartType::Soldier is the battery piece. This one stays in its cell to be measured
    // against it, while the other two are dragged away.
    GameObject* onBoard = grid->AddPart(Kiv_PartType::Soldier, 1, false);
    GameObject* docked = grid->AddPart(Kiv_PartType::Lamp, 1, false);
    GameObject* soldier = grid->AddPart(Kiv_PartType::Soldier, 1, false);
    engine->RunFrames(30);
    Drag(soldier, Find("Strip_1/Slot_0"));
    Drag(docked, Find("Circuit/Lamp_0"));
    // No battery joins the lamp in the circuit until the end of the test, which is what keeps the
    // hint up through all three framings.
    ASSERT_TRUE(docked->GetComponent<Kiv_Part>()->attachedCircuitSlot);
    WaitForTheFight();
    ExpectReadable("first framing", onBoard, docked, soldier);
    BuyZone(1);
    // Units come and go during the purchase, so the fight is awaited again before looking for one
    // of each.
    WaitForTheFight();
    ExpectReadable("after zone 1", onBoard, docked, soldier);
    BuyZone(2);
    WaitForTheFight();
    ExpectReadable("after zone 2", onBoard, docked, soldier);
    // Only the looks grew: the boxes that decide drops, merges and fights keep their size, the
    // soldiers fired from the grown battery's socket included.
    auto expectPartBox = [](const GameObject* part, const std::string& what) {
        const BoxCollider* box = part->GetComponent<BoxCollider>();
        ASSERT_TRUE(box) << what;
        EXPECT_EQ(box->size, Templates::kPartBoxSize) << what;
        // The size alone would not prove it: a box of the right size on an object scaled by 1.5
        // would still reach 1.5 times as far. Both must hold.
        EXPECT_LT((part->transform()->lossyScale() - Vector3::one()).magnitude(), 1e-4f) << what;
    };
    expectPartBox(docked, "the docked lamp");
    expectPartBox(soldier, "the battery in the strip");
    for (const Ref<Zun_PlayerUnitController>& unit : Zun_BattleController::Instance->activeUnits)
        if (unit) expectPartBox(unit->gameObject(), "a fired soldier");

    // A battery in the green socket lights the lamp, and the hint goes.
    GameObject* battery = grid->AddPart(Kiv_PartType::Soldier, 1, false);
    engine->RunFrames(30);
    Drag(battery, Find("Circuit/Socket_0"));
    ASSERT_TRUE(battery->GetComponent<Kiv_Part>()->attachedCircuitSlot);
    engine->RunFrames(2);
    EXPECT_FALSE(Shown("Circuit/UnlitLamps/Hint"));
}

TEST_P(ScreenLayoutTest, EveryFramingShowsTheFightAndEverythingAFingerReaches) {
    // The fight's share of the screen's height in each framing, at least: the lens makes it about
    // 4 % larger than a 60-degree one did (0.341, 0.331, 0.258 at 9:16; 0.273, 0.265, 0.207 at
    // 9:20), while everything else still fits around it.
    const bool tall = GetParam().height > 2000;
    // The two rows ask for nearly the same height in pixels: 0.354 of 1920 and 0.283 of 2400 are
    // both about 680, and after zone 2 both come to about 514.
    const std::array<float, 3> share = tall ? std::array<float, 3>{0.283f, 0.275f, 0.214f}
                                            : std::array<float, 3>{0.354f, 0.344f, 0.268f};
    PlayLevel();
    ExpectFramed("first framing");
    EXPECT_GE(BattleShare(), share[0]) << "first framing";
    BuyZone(1);
    ExpectFramed("after zone 1");
    EXPECT_GE(BattleShare(), share[1]) << "after zone 1";
    BuyZone(2);
    ExpectFramed("after zone 2");
    EXPECT_GE(BattleShare(), share[2]) << "after zone 2";
}

// The widest framing puts lamps at both edges of the screen: each lamp's "+$" stays whole on the
// screen whenever it shows.
TEST_P(ScreenLayoutTest, IncomeLabelsStayOnTheScreenInTheWidestFraming) {
    PlayLevel();
    BuyZone(1);
    BuyZone(2);
    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    // Sockets and parts are paired by index: lamp `i` goes to lampSockets[i], and the batteries
    // likewise. Five lamps and three batteries make eight parts, which fit the board's nine cells
    // before the first is dragged off.
    const std::vector<std::string> lampSockets = {"Circuit/Lamp_0", "Circuit/Lamp_1",
                                                  "Circuit/Zone_1/UnlockedPanel/Lamp_1_0",
                                                  "Circuit/Zone_2/UnlockedPanel/Lamp_2_0",
                                                  "Circuit/Zone_2/UnlockedPanel/Lamp_2_1"};
    const std::vector<std::string> batterySockets = {"Circuit/Socket_0", "Circuit/Zone_1/UnlockedPanel/Socket_1",
                                                     "Circuit/Zone_2/UnlockedPanel/Socket_2"};
    std::vector<GameObject*> lamps;
    for (std::size_t i = 0; i < lampSockets.size(); ++i) lamps.push_back(grid->AddPart(Kiv_PartType::Lamp, 1, false));
    std::vector<GameObject*> batteries;
    for (std::size_t i = 0; i < batterySockets.size(); ++i)
        batteries.push_back(grid->AddPart(Kiv_PartType::Soldier, 1, false));
    engine->RunFrames(30);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        Drag(lamps[i], Find(lampSockets[i]));
        ASSERT_TRUE(lamps[i]->GetComponent<Kiv_Part>()->attachedCircuitSlot) << lampSockets[i];
    }
    for (std::size_t i = 0; i < batteries.size(); ++i) {
        Drag(batteries[i], Find(batterySockets[i]));
        ASSERT_TRUE(batteries[i]->GetComponent<Kiv_Part>()->attachedCircuitSlot) << batterySockets[i];
    }
    const Rect screen = ScreenRect();
    std::vector<bool> seen(lamps.size(), false);
    std::vector<std::string> faults(lamps.size());
    // The condition is false on purpose: RunUntil serves as a sampler that looks at the labels for
    // the full 12 seconds, and its result is not used.
    RunUntil(
        [&] {
            for (std::size_t i = 0; i < lamps.size(); ++i) {
                const Kiv_Part* part = lamps[i]->GetComponent<Kiv_Part>();
                const TextLabel* label = part->incomeFXTxt.get();
                if (!label || !label->isActiveAndEnabled()) continue;
                seen[i] = true;
                auto at = AskWhere(label->gameObject()->Path());
                // The first fault of a lamp is kept and later ones ignored, so a label cut off for
                // many frames is reported once.
                if (at && !Inside(at->rect, screen) && faults[i].empty())
                    faults[i] = lampSockets[i] + ": \"" + label->text + "\" at " + Text4(at->rect);
            }
            return false;
        },
        12);
    // A lamp that stayed dark would have no label to be wrong, so having been seen is a check of
    // its own.
    for (std::size_t i = 0; i < lamps.size(); ++i) EXPECT_TRUE(seen[i]) << lampSockets[i] << " never lit";
    for (const std::string& fault : faults)
        if (!fault.empty()) ADD_FAILURE() << "a cut income label: " << fault;
}

TEST_P(ScreenLayoutTest, PanelsAndFloatingTextsNeverLieOverEachOther) {
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == 1; }, 5));
    RunSeconds(0.5f);
    ExpectNoPanelOverlaps("the tutorial before PLAY");
    Tap("HUD/StartScreen/PlayButton");
    RunSeconds(0.3f);
    // Each lesson's hint in turn, alone on the screen: none of them hides the fight or a socket,
    // and a word of praise or a warning that comes meanwhile is not hidden under it.
    auto& blocks = Kiv_TutorialController::Instance->tutBlocks;
    // All hints go off first, so that the one under test is the only one that can cover something.
    for (auto& block : blocks) block->SetActive(false);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i]->SetActive(true);
        UIController::Instance->SpawnExpressionNegative();
        UIController::Instance->SpawnStaticExpressionPositive(true);
        ExpectFramed("the tutorial's hint " + std::to_string(i));
        ExpectNoPanelOverlaps("the tutorial's hint " + std::to_string(i));
        blocks[i]->SetActive(false);
        RunSeconds(1.5f);  // the words go before the next hint's come
    }
    // And each step of the circuit tour that follows the merge lesson.
    GameObject* tour = Find("Tutorial/CircuitTour");
    ASSERT_TRUE(tour);
    tour->SetActive(true);
    for (int i = 0; i < tour->transform()->childCount(); ++i) {
        GameObject* step = tour->transform()->GetChild(i)->gameObject();
        // Shows step `i` and hides its siblings: with three steps and `i` at 1 they become off,
        // on, off.
        for (int j = 0; j < tour->transform()->childCount(); ++j)
            tour->transform()->GetChild(j)->gameObject()->SetActive(i == j);
        engine->RunFrames(1);
        ExpectFramed("the circuit tour's " + step->name);
        ExpectNoPanelOverlaps("the circuit tour's " + step->name);
    }
    tour->SetActive(false);

    PlayLevel();
    UIController* ui = UIController::Instance.get();
    ui->SpawnExpressionNegative();
    ui->SpawnStaticExpressionPositive(true);
    ui->SpawnStaticExpressionPositive(true);  // a quick run of merges
    ui->SpawnExpressionPositive();
    // SpawnPositiveCash is a coroutine, so it has to be started on a live object to run over the
    // coming frames.
    ui->StartCoroutine(ui->SpawnPositiveCash(120, {540, 900, 0}, {200, 1850, 0}, 1.0f));
    // A buy that the full board refuses says so over the shop.
    Kiv_GridController* grid = Kiv_GridController::Instance.get();
    while (grid->UsedSlots() < grid->MaxSlots()) ASSERT_TRUE(grid->AddPart(Kiv_PartType::Lamp, 1, false));
    // With money in hand, the full board is what refuses the purchase, and that refusal brings up
    // the notice checked below.
    GameController::Instance->currentMoney = 100000;
    engine->RunFrames(1);
    Tap("HUD/Shop/BatteryButton");
    ASSERT_TRUE(Find("HUD/Notices/Notice"));
    ExpectNoPanelOverlaps("a busy battle");
    // Once placed, a frame on, the words keep clear of the towers too, in every framing.
    engine->RunFrames(1);
    ExpectNoPanelOverlaps("a busy battle, the words placed");
    ExpectWordsClear("a busy battle");
    for (int zone = 1; zone <= 2; ++zone) {
        BuyZone(zone);
        // The earlier words had the 2.5 seconds inside BuyZone to go, so new ones are needed or
        // ExpectWordsClear would find none.
        ui->SpawnExpressionNegative();
        ui->SpawnStaticExpressionPositive(true);
        engine->RunFrames(1);
        ExpectNoPanelOverlaps("words after zone " + std::to_string(zone));
        ExpectWordsClear("words after zone " + std::to_string(zone));
    }

    RunSeconds(2);
    ui->ActivateLevelComplete(false, 0);
    ui->SpawnStaticExpressionPositive(true);
    engine->RunFrames(2);
    ExpectNoPanelOverlaps("level complete");
}

// The four tests run once for each phone. A new size also needs a look at the shares in the
// framing test, which are chosen by whether the height is above 2000.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayoutTest,
                         ::testing::Values(Phone{"Tall9x16", 1080, 1920}, Phone{"Taller9x20", 1080, 2400}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
