/*
 * Sends simulated pointer presses through the engine and checks which control receives them and
 * how its button and handlers react. A test builds controls under the fixture's canvas, sets a
 * press or release on engine.input() and then runs a frame, which is when the UI system acts on
 * it. Results are read from PointerLog strings, click counters and button state.
 * UISystem::ControlAt and UISystem::Click are also called directly, and those calls need no frame
 * in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UITestScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/UISystem.hpp"

using namespace uitest;

namespace {
// A portrait canvas at half the reference resolution, so every check also goes through the scale.
class UISystemTest : public ::testing::Test {
protected:
    UISystemTest() {
        engine.NewScene("Test");
        engine.input().screenWidth = 540;
        engine.input().screenHeight = 960;
        canvas = MakeCanvas();
    }

    // Screen pixel of the centre of a control.
    static Vector2 CentreOf(GameObject* control) { return RectTransform::Of(control)->ScreenRect().center(); }

    // The press and the release each get their own frame, so the down is handled before the up
    // arrives.
    void Tap(Vector2 at) {
        engine.input().PressPointer(at);
        engine.Frame(1.0f / 60);
        engine.input().ReleasePointer(at);
        engine.Frame(1.0f / 60);
    }

    // Counts the clicks of a button.
    static std::shared_ptr<int> CountClicks(GameObject* button) {
        // The listener holds its own copy of the pointer, so the counter stays valid however long
        // the button or the calling test keeps it.
        auto count = std::make_shared<int>(0);
        button->GetComponent<Button>()->onClick.AddListener([count] { ++*count; });
        return count;
    }

    Engine engine;
    // Parent of the controls the tests make; the fixture does not delete it.
    GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(UISystemTest, PressAndReleaseOnAButtonClicksItOnce) {
    GameObject* go = MakeButton("Buy", canvas, {0, -300});
    std::string log;
    go->AddComponent<PointerLog>(&log);
    int clicks = 0;
    Button* button = go->GetComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });

    engine.input().PressPointer(CentreOf(go));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, "D");
    EXPECT_TRUE(engine.input().pressTakenByControl);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetWorldPressDown()) << "a press on a control is no tap on the world";
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->CurrentTint(), button->colors.pressedColor);
    engine.RunFrames(3);  // held: nothing more
    EXPECT_EQ(log, "D");
    EXPECT_EQ(clicks, 0);

    // The release may drift within the control: the button is 200 reference pixels wide, so 100 on
    // screen, and 10 pixels off its centre is still inside the 50 on that side.
    engine.input().ReleasePointer(CentreOf(go) + Vector2(10, 0));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, "DUC");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->CurrentTint(), Color::white());
    // MakeButton never sets targetGraphic, so the button has to find the Image on its own object.
    EXPECT_EQ(button->targetGraphic.get(), go->GetComponent<Graphic>());
}

TEST_F(UISystemTest, ReleaseAwayFromThePressedControlIsNoClick) {
    GameObject* go = MakeButton("Buy", canvas, {0, 0});
    GameObject* other = MakeButton("Other", canvas, {0, 400});
    std::string log, otherLog;
    go->AddComponent<PointerLog>(&log);
    other->AddComponent<PointerLog>(&otherLog);
    int clicks = 0;
    go->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    engine.input().PressPointer(CentreOf(go));
    engine.Frame(1.0f / 60);
    // The up goes to the control that took the press, not to the one under the pointer, and the
    // click is dropped because the two differ.
    engine.input().ReleasePointer(CentreOf(other));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, "DU");
    EXPECT_EQ(otherLog, "");
    EXPECT_EQ(clicks, 0);
}

TEST_F(UISystemTest, ButtonThatIsNotInteractableTakesThePressButDoesNotClick) {
    GameObject* go = MakeButton("Buy", canvas, {0, 0});
    std::string log;
    go->AddComponent<PointerLog>(&log);
    Button* button = go->GetComponent<Button>();
    button->interactable = false;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(button->CurrentTint(), button->colors.disabledColor);
    EXPECT_FLOAT_EQ(button->CurrentTint().a, 0.5f);

    // A disabled button still blocks the world behind it: the press counts as taken although the
    // button never enters its pressed state.
    engine.input().PressPointer(CentreOf(go));
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(engine.input().pressTakenByControl);
    EXPECT_FALSE(button->isPressed());
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, "DUC");  // other handlers on the object still hear it

    // Click sends the full down, up and click sequence even when it reports NotInteractable, so
    // the log grows by one DUC for each of the two calls below.
    EXPECT_EQ(UISystem::Click(go), UISystem::ClickResult::NotInteractable);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    EXPECT_EQ(UISystem::Click(go), UISystem::ClickResult::Clicked);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, "DUCDUCDUC");
}

TEST_F(UISystemTest, PressOffEveryControlIsLeftToTheWorld) {
    MakeButton("Buy", canvas, {0, 0});
    GameObject* passive = MakeRect("Glow", canvas, {0, 600}, {300, 300});
    passive->AddComponent<Image>()->raycastTarget = false;
    // The first point is an empty corner; the second lies on an image that is drawn but opts out
    // of hits through raycastTarget.
    for (Vector2 at : {Vector2(10, 10), CentreOf(passive)}) {
        engine.input().PressPointer(at);
        engine.Frame(1.0f / 60);
        EXPECT_FALSE(engine.input().pressTakenByControl);
        EXPECT_TRUE(Input::GetWorldPressDown());
        EXPECT_EQ(UISystem::ControlAt(at), nullptr);
        engine.input().ReleasePointer();
        engine.Frame(1.0f / 60);
    }
}

TEST_F(UISystemTest, TopmostControlWins) {
    // Siblings: the later one is drawn on top.
    GameObject* under = MakeButton("Under", canvas, {0, 0});
    GameObject* over = MakeButton("Over", canvas, {50, 0});
    // In screen pixels Under spans x 220 to 320 and Over 245 to 345. The overlap point is at x
    // 300, inside both, while 40 to the left of Under's centre is x 230, which only Under covers.
    const Vector2 overlap = CentreOf(under) + Vector2(30, 0);
    EXPECT_EQ(UISystem::ControlAt(overlap), over);
    EXPECT_EQ(UISystem::ControlAt(CentreOf(under) - Vector2(40, 0)), under);

    // A child is drawn over its parent.
    GameObject* badge = MakeRect("Badge", under, {-60, 0}, {40, 40});
    badge->AddComponent<Image>();
    EXPECT_EQ(UISystem::ControlAt(CentreOf(badge)), badge);

    // A canvas of a higher order covers one made later with a lower order.
    GameObject* popup = MakeCanvas("Popup", 5);
    GameObject* lowLater = MakeCanvas("HUD", 0);
    // Cover is as wide as the screen, so it also lies over the overlap point; the order of the
    // canvases decides before the order in which they were made.
    GameObject* cover = MakeButton("Cover", popup, {0, 0}, {1080, 400});
    MakeButton("HudButton", lowLater, {0, 0});
    EXPECT_EQ(UISystem::ControlAt(overlap), cover);

    auto overClicks = CountClicks(over);
    auto coverClicks = CountClicks(cover);
    Tap(overlap);
    EXPECT_EQ(*overClicks, 0);
    EXPECT_EQ(*coverClicks, 1);
}

TEST_F(UISystemTest, InactiveAndDisabledControlsAreSkipped) {
    GameObject* under = MakeButton("Under", canvas, {0, 0});
    GameObject* hidden = MakeButton("Hidden", canvas, {0, 0});
    const Vector2 at = CentreOf(under);
    hidden->SetActive(false);
    EXPECT_EQ(UISystem::ControlAt(at), under);

    // Hidden through its parent.
    hidden->SetActive(true);
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {540, 540});
    // Passing false keeps the local offset, and the panel shares the canvas's centre, so Hidden
    // would still be on top of Under if the panel were active.
    hidden->transform()->SetParent(panel->transform(), false);
    panel->SetActive(false);
    EXPECT_EQ(UISystem::ControlAt(at), under);

    // A switched-off canvas hides all of its controls.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(UISystem::ControlAt(at), nullptr);
    // Enabled again so that the inactive panel is the sole reason for the NotActive result below.
    canvas->GetComponent<Canvas>()->SetEnabled(true);

    std::string log;
    hidden->AddComponent<PointerLog>(&log);
    EXPECT_EQ(UISystem::Click(hidden), UISystem::ClickResult::NotActive);
    EXPECT_EQ(log, "");
}

TEST_F(UISystemTest, LabelOnAButtonClicksTheButton) {
    GameObject* go = MakeButton("Buy", canvas, {0, 0});
    GameObject* label = MakeRect("Price", go, {0, 0}, {150, 60});
    label->AddComponent<Text>("100");
    std::string buttonLog, labelLog;
    go->AddComponent<PointerLog>(&buttonLog);
    label->AddComponent<PointerLog>(&labelLog);  // a behaviour on the label does not steal the click
    auto clicks = CountClicks(go);

    // The hit test reports the label itself, and HandlerFor then climbs to the button that owns
    // the click. Both objects get the pointer messages, but onClick runs once.
    EXPECT_EQ(UISystem::ControlAt(CentreOf(label)), label);
    EXPECT_EQ(UISystem::HandlerFor(label), go);
    Tap(CentreOf(label));
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(buttonLog, "DUC");
    EXPECT_EQ(labelLog, "DUC");
}

TEST_F(UISystemTest, ImageRelayHearsPressesOnItsOwnLabels) {
    GameObject* image = MakeRect("Guide", canvas, {0, 0}, {300, 300});
    image->AddComponent<Image>();
    std::string log;
    image->AddComponent<PointerLog>(&log);
    GameObject* label = MakeRect("Caption", image, {0, 0}, {200, 50});
    label->AddComponent<Text>("Tap");

    engine.input().PressPointer(CentreOf(label));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, "D");
    // With no Button in the chain, the image's own PointerLog makes it the handler, and the system
    // remembers it as pressed until the release.
    EXPECT_EQ(engine.GetSystem<UISystem>()->pressed(), image);
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, "DUC");
    EXPECT_EQ(engine.GetSystem<UISystem>()->pressed(), nullptr);
}

TEST_F(UISystemTest, ClickThatHidesItsButtonStillCountsAsClickable) {
    GameObject* go = MakeButton("Close", canvas, {0, 0});
    // The listener deactivates the button during the click, so the result must reflect its state
    // before the handlers ran.
    go->GetComponent<Button>()->onClick.AddListener([go] { go->SetActive(false); });
    EXPECT_EQ(UISystem::Click(go), UISystem::ClickResult::Clicked);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(UISystem::Click(nullptr), UISystem::ClickResult::NotActive);
}

TEST_F(UISystemTest, ButtonHiddenWhilePressedDoesNotStayPressed) {
    GameObject* go = MakeButton("Buy", canvas, {0, 0});
    auto clicks = CountClicks(go);
    engine.input().PressPointer(CentreOf(go));
    engine.Frame(1.0f / 60);
    go->SetActive(false);
    // Checked before another frame runs: deactivating the object clears the pressed state at once,
    // not at the next pointer update.
    EXPECT_FALSE(go->GetComponent<Button>()->isPressed());
    engine.input().ReleasePointer();
    engine.Frame(1.0f / 60);
    // Shown again only after the release, to prove that neither a late click nor the pressed tint
    // survives the hiding.
    go->SetActive(true);
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(go->GetComponent<Button>()->CurrentTint(), Color::white());
}
