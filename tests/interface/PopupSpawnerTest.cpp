/*
 * Checks which popup texts the UI controller lets into their holder, and which words, colours,
 * animation and motion they get. The fixture builds a level's UI from label templates and short
 * word lists; the tests then call a spawner and read the holder, where a higher child count means
 * a popup was shown and the last child is the newest. Cash popups are coroutines, so their timing
 * is tested by stepping frames by hand. The holder keeps its children between calls, so tests that
 * loop clear it before the next round.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fixtures/SettingsFixture.hpp"
#include "interface/UIController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Color.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Text.hpp"

namespace {
const Color kGold{1, 0.8f, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

// A level's UI with the three popup templates and small word lists.
class PopupTest : public ::testing::Test {
protected:
    // The scene has to exist before the fixture builds its objects, and the templates and lists
    // must be in place before a spawner is called. The order of the colours matters: blue is last
    // in the praise list, green in the perfect list.
    void SetUp() override {
        ResetGameServices();
        engine.NewScene("Level", 2);
        f = SettingsFixture::Build();
        ui = f.ui;
        holder = ui->expressionStaticHolder.get();
        ui->expressionTxtPositive = LabelTemplate("ExpressionTxt");
        ui->expressionStaticTxt = LabelTemplate("ExpressionStaticTxt");
        ui->expressionStaticTxt->AddComponent<Animator>();
        ui->cashExpression = LabelTemplate("CashExpression");
        ui->expressionTextsPositive = {"Nice", "Great"};
        ui->expressionTextsNegative = {"Oops"};
        ui->expressionPerfectTexts = {"Perfect", "Amazing", "Unstoppable"};
        ui->expressionColors = {kGold, kBlue};
        ui->expressionPerfectColors = {kGold, kBlue, kGreen};
        engine.RunFrames(1);
    }
    void TearDown() override { ResetGameServices(); }

    // The text "template" is in none of the word lists, so a label that still shows it was never
    // given a word.
    static GameObject* LabelTemplate(const std::string& name) {
        GameObject* t = GameObject::CreateTemplate(name);
        t->AddComponent<Text>("template");
        return t;
    }
    // Fills the holder with plain children up to `count`.
    void FillHolder(int count) {
        while (holder->childCount() < count) GameObject::Create("Filler", holder);
    }
    // The loop needs the child gone at once: a destroy put off to the end of the frame would leave
    // the count unchanged and the loop would never end.
    void ClearHolder() {
        while (holder->childCount() > 0) Object::DestroyImmediate(holder->GetChild(0)->gameObject());
    }
    // Relies on new popups being added as the last child. The holder must not be empty, or the
    // index would be -1.
    Text* Newest() { return holder->GetChild(holder->childCount() - 1)->gameObject()->GetComponent<Text>(); }

    Engine engine;
    SettingsFixture f;
    UIController* ui = nullptr;
    Transform* holder = nullptr;
};
}  // namespace

TEST_F(PopupTest, PraiseOnlyIntoAnEmptyHolderWhileBlameAndStaticAlwaysAdd) {
    ui->SpawnExpressionPositive();
    ASSERT_EQ(holder->childCount(), 1);
    EXPECT_TRUE(Newest()->text == "Nice" || Newest()->text == "Great");

    ui->SpawnExpressionPositive();
    EXPECT_EQ(holder->childCount(), 1) << "a praise text is still up";

    // One praise text is still in the holder here, so the count going from 1 to 2 shows that blame
    // does not wait for an empty holder.
    ui->SpawnExpressionNegative();
    ASSERT_EQ(holder->childCount(), 2);
    EXPECT_EQ(Newest()->text, "Oops");
    EXPECT_EQ(Newest()->color, Color::red());

    ui->SpawnStaticExpressionPositive(false);
    EXPECT_EQ(holder->childCount(), 3);
}

TEST_F(PopupTest, PraiseNeverTakesTheLastColourButStaticPraiseMay) {
    std::set<int> floating, fixedPlace;
    // The colour is picked at random, so one round proves little. With an even pick between two
    // colours, 40 rounds would miss one of them about once in 2^39 runs.
    for (int i = 0; i < 40; ++i) {
        ui->SpawnExpressionPositive();
        floating.insert(Newest()->color == kGold ? 0 : 1);
        ClearHolder();
        ui->SpawnStaticExpressionPositive(false);
        fixedPlace.insert(Newest()->color == kGold ? 0 : 1);
        ClearHolder();
    }
    EXPECT_EQ(floating, std::set<int>{0});
    EXPECT_EQ(fixedPlace, (std::set<int>{0, 1}));

    // With one entry the last colour is also the first, so leaving out the last would leave
    // nothing to pick.
    ui->expressionColors = {kGreen};
    ui->SpawnExpressionPositive();
    EXPECT_EQ(Newest()->color, kGreen) << "a single colour is used";
}

TEST_F(PopupTest, PerfectRunClimbsTheWordsHoldsTheLastAndRestartsAfterPlainPraise) {
    // There are three words for four calls: the fourth stays on the last word and colour instead
    // of wrapping round or running off the list.
    const char* words[] = {"Perfect", "Amazing", "Unstoppable", "Unstoppable"};
    const Color colors[] = {kGold, kBlue, kGreen, kGreen};
    for (int i = 0; i < 4; ++i) {
        ui->SpawnStaticExpressionPositive(true);
        Text* label = Newest();
        EXPECT_EQ(label->text, words[i]) << i;
        EXPECT_EQ(label->color, colors[i]) << i;
        EXPECT_EQ(label->GetComponent<Animator>()->currentState(), "ExpStatic_AppearPerfect");
    }
    ui->SpawnStaticExpressionPositive(false);
    EXPECT_TRUE(Newest()->text == "Nice" || Newest()->text == "Great");
    EXPECT_EQ(Newest()->GetComponent<Animator>()->currentState(), "") << "plain praise plays nothing";

    // Floating praise and blame leave the run alone.
    ui->SpawnStaticExpressionPositive(true);
    ui->SpawnExpressionNegative();
    // The plain praise above restarted the run, so the first perfect after it is "Perfect". Had
    // the blame in between reset it too, this call would give "Perfect" again, not the second
    // word.
    ui->SpawnStaticExpressionPositive(true);
    EXPECT_EQ(Newest()->text, "Amazing");
}

TEST_F(PopupTest, CashPopupsRespectTheirLimits) {
    struct Case {
        bool negative;
        int children;
        bool shown;
    };
    // The cases sit on both sides of each limit: a gain still shows with 9 children and is refused
    // at 10, a loss shows with 2 and is refused at 3.
    for (Case c : {Case{false, 9, true}, Case{false, 10, false}, Case{true, 2, true}, Case{true, 3, false}}) {
        SCOPED_TRACE(testing::Message() << (c.negative ? "negative " : "positive ") << c.children);
        ClearHolder();
        FillHolder(c.children);
        if (c.negative) ui->StartCoroutine(ui->SpawnNegativeCash(5, {}, {1, 1, 0}));
        else ui->StartCoroutine(ui->SpawnPositiveCash(5, {}, {1, 1, 0}, 1));
        // No frame is run before this check: the popup must be made while the coroutine starts,
        // before its first wait.
        EXPECT_EQ(holder->childCount(), c.children + (c.shown ? 1 : 0));
        // After a refusal the newest child is a filler, which has no Text to read.
        if (!c.shown) continue;
        EXPECT_EQ(Newest()->text, "$5");
        EXPECT_EQ(Newest()->color, c.negative ? Color::red() : Color::white());
    }
}

TEST_F(PopupTest, CashPopupLastsOneOverMultAndEndsAtItsGoal) {
    // Frames of 1/64 s keep the progress exact.
    const float dt = 1.0f / 64;
    struct Case {
        bool negative;
        float mult;
        int frames;
    };
    // At 64 frames a second, mult 2 lasts half a second, or 32 frames, and mult 1 lasts 64. A loss
    // takes no mult, so its 0 is used just in the trace, and it lasts 32 frames.
    for (Case c : {Case{false, 2, 32}, Case{false, 1, 64}, Case{true, 0, 32}}) {
        SCOPED_TRACE(testing::Message() << c.negative << " " << c.mult);
        ClearHolder();
        // A frame of this length goes first, so that a frame time read as the coroutine starts is
        // already 1/64 s.
        engine.Frame(dt);
        const Vector3 start{0, 0, 0}, end{4, 2, 0};
        if (c.negative) ui->StartCoroutine(ui->SpawnNegativeCash(-7, start, end));
        else ui->StartCoroutine(ui->SpawnPositiveCash(-7, start, end, c.mult));
        ASSERT_EQ(holder->childCount(), 1);
        Transform* popup = holder->GetChild(0);
        EXPECT_EQ(Newest()->text, "$-7");
        EXPECT_LT(popup->localScale().x, 0.6f) << "starts small";

        // The start takes the first step itself. With 32 frames, 14 more make 15 steps, just short
        // of half; the next one lands on 16 of 32, where the scale drops.
        engine.RunFrames(c.frames / 2 - 2, dt);
        EXPECT_NEAR(popup->localScale().x, 1.0f, 0.05f) << "grown just before half way";
        engine.RunFrames(1, dt);
        EXPECT_NEAR(popup->localScale().x, 0.75f, 0.05f) << "jumps down at half way";

        // For 32 frames this makes 14 + 1 + 16 = 31 frames after the start, so 32 steps: the popup
        // is exactly at its goal but not yet removed.
        engine.RunFrames(c.frames / 2, dt);
        ASSERT_EQ(holder->childCount(), 1) << "still on the screen at its last step";
        EXPECT_EQ(popup->position(), end);
        EXPECT_FLOAT_EQ(popup->localScale().x, 0.0f);
        engine.RunFrames(1, dt);
        EXPECT_EQ(holder->childCount(), 0) << "gone one frame later";
    }
}

TEST_F(PopupTest, CashPopupWithoutSpeedShowsNothing) {
    // The capture must be in place before the call, because the error is logged while the
    // coroutine starts.
    Debug::Capture cap;
    ui->StartCoroutine(ui->SpawnPositiveCash(5, {}, {1, 0, 0}, 0));
    EXPECT_EQ(holder->childCount(), 0) << "it would never arrive";
    EXPECT_TRUE(cap.ContainsError("A cash popup needs a positive speed"));
}

// An empty list must not stop the popup: it still appears, and the logged error is what tells that
// the words are missing.
TEST_F(PopupTest, EmptyWordListKeepsTheTemplatesTextAndSaysSo) {
    Debug::Capture cap;
    ui->expressionTextsNegative.clear();
    ui->SpawnExpressionNegative();
    ASSERT_EQ(holder->childCount(), 1);
    EXPECT_EQ(Newest()->text, "template");
    EXPECT_TRUE(cap.ContainsError("UIController has no blame words"));
}
