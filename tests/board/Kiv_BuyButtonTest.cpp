/*
 * Taps the shop buttons and checks the price paid, the label, the part added and the tutorial's
 * progress. A purchase needs an enabled button, enough money and a free cell; when one is lacking,
 * money and price stay as they are. Tests often write currentMoney directly and then run a frame,
 * because the button's state follows the money on the engine's frames.
 */
#include <gtest/gtest.h>

#include "board/Kiv_BuyButton.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_TutorialController.hpp"
#include "fixtures/BoardTest.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/RecordingHapticsService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {

// Exact on all four channels, with no tolerance.
bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class Kiv_BuyButtonTest : public BoardTest {
protected:
    // The extra frame after the tap lets button and label catch up with the new price before a
    // test reads them.
    void Buy(Kiv_BuyButton* shop) {
        BoardFixture::Tap(engine, shop->button.get());
        engine.RunFrames(1);
    }
};

TEST_F(Kiv_BuyButtonTest, PricesRiseByTheGrowingStep) {
    Build({.money = 5000});
    std::vector<int> paid;
    // The step itself grows by 50 with every purchase: 100, then +50 is 150, +100 is 250, +150 is
    // 400, +200 is 600, and +250 leaves 850 as the next price. The five cost 1500 of the 5000, so
    // money never stops the loop.
    for (int i = 0; i < 5; ++i) {
        const int before = f.settings.gc->currentMoney;
        EXPECT_EQ(f.batteryButton->costTxt->text, NumberFormat::N0(f.batteryButton->cost));
        Buy(f.batteryButton);
        paid.push_back(before - f.settings.gc->currentMoney);
    }
    EXPECT_EQ(paid, (std::vector<int>{100, 150, 250, 400, 600}));
    EXPECT_EQ(f.batteryButton->cost, 850);
    EXPECT_EQ(f.batteryButton->costTxt->text, "850");
    EXPECT_EQ(f.grid->addedParts.size(), 5u);
    for (const auto& item : f.grid->addedParts) {
        EXPECT_EQ(item.part->type, Kiv_PartType::Soldier);
        EXPECT_EQ(item.part->partLevel, 1);
    }
    EXPECT_EQ(f.lampButton->cost, 300) << "each button keeps its own price";
}

TEST_F(Kiv_BuyButtonTest, EnabledOnlyWhileAffordable) {
    Button* button = f.batteryButton->button.get();
    Text* label = f.batteryButton->costTxt.get();
    // One below the first price of 100, to pin the boundary from both sides: 99 disables, 100
    // enables.
    f.settings.gc->currentMoney = 99;
    engine.RunFrames(1);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(SameColor(label->color, button->colors.disabledColor));
    Buy(f.batteryButton);
    EXPECT_TRUE(f.grid->addedParts.empty()) << "a disabled button buys nothing";
    EXPECT_EQ(f.settings.gc->currentMoney, 99);

    f.settings.gc->currentMoney = 100;
    engine.RunFrames(1);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(SameColor(label->color, Color::white()));
}

TEST_F(Kiv_BuyButtonTest, APurchasePlaysTheLightImpact) {
    Build({.money = 500});
    Buy(f.lampButton);
    ASSERT_EQ(f.grid->addedParts.size(), 1u);
    EXPECT_EQ(f.grid->addedParts[0].part->type, Kiv_PartType::Lamp);
    EXPECT_EQ(LightImpacts(), 1);
}

TEST_F(Kiv_BuyButtonTest, AFullBoardTakesNoMoneyAndKeepsThePrice) {
    Build({.money = 2000});
    // Filling the board directly through the grid costs nothing and leaves the button's price at
    // 100, so a lack of space is the one thing left to stop the purchase.
    for (int i = 0; i < BoardFixture::kCells; ++i) f.grid->AddPart(Kiv_PartType::Lamp, 1, false);
    engine.RunFrames(2);
    Buy(f.batteryButton);
    EXPECT_EQ(f.settings.gc->currentMoney, 2000);
    EXPECT_EQ(f.batteryButton->cost, 100);
    EXPECT_EQ(f.batteryButton->purchases(), 0);
}

TEST_F(Kiv_BuyButtonTest, TheTutorialMovesOnAtItsPurchaseBlocks) {
    struct Case {
        int index;
        int after;
    };
    for (Case c : {Case{0, 1}, Case{2, 2}, Case{3, 4}}) {
        Build({.money = 0, .tutorialBlocks = 5, .tutorialIndex = c.index});
        // Given after Build, because starting a tutorial can set the money to 0.
        f.settings.gc->currentMoney = 1000;
        engine.RunFrames(1);
        Buy(f.batteryButton);
        // A purchase moves block 0 to 1 and block 3 to 4, but at block 2 the index stays.
        EXPECT_EQ(f.tutorial->tutIndex, c.after) << "bought at block " << c.index;
        EXPECT_EQ(f.tutorialBlocks[c.after]->activeSelf(), true);
    }
}

TEST_F(Kiv_BuyButtonTest, BecomingAffordableAtBlockThreeShowsItAgain) {
    Build({.tutorialBlocks = 5, .tutorialIndex = 3});
    // Hidden by hand first, so the last check can pass only if reaching the price shows the block
    // again.
    f.tutorialBlocks[3]->SetActive(false);
    f.settings.gc->currentMoney = 100;
    engine.RunFrames(1);
    EXPECT_EQ(f.tutorial->tutIndex, 3);
    EXPECT_TRUE(f.tutorialBlocks[3]->activeSelf());
}

}  // namespace
