/*
 * Checks how upgrades are priced, sold, stored and shown. The price rule runs on bare numbers
 * without a scene. The other tests call Build first, which resets the services, prepares
 * PlayerPrefs, builds the scene and hands out currency. A sale is then made by a tap, which a
 * greyed-out button swallows, or by a direct call to Upgrade, and its result is read back from the
 * controller, the prefs, the log and the labels.
 */
#include <climits>

#include <gtest/gtest.h>

#include "battle/UpgradeButtonController.hpp"
#include "battle/UpgradeController.hpp"
#include "fixtures/BattleFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"
#include "platform/services/NumberFormat.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameController.hpp"

namespace {
const Color kWhite(1, 1, 1, 1);

class UpgradeTest : public ::testing::Test {
protected:
    // The stored level must be in the prefs before the loads that read it. With 0 no key is
    // written, so the scene starts as on a first run and HasKey can tell whether a sale stored
    // anything.
    void Build(int secondCurrency, int storedFireRateLevel = 0) {
        ResetGameServices();
        NumberFormat::SetLocale("en");
        if (storedFireRateLevel > 0) PlayerPrefs::SetInt("SyrupLevel", storedFireRateLevel);
        engine.NewScene("Upgrades");
        f = BattleFixture::BuildUpgrades();
        engine.RunFrames(2);
        gc()->UpdateSecondCurrency(secondCurrency);
        // The buttons refresh after loads and sales only; load again to show the currency.
        f.upgrades->LoadData();
    }
    GameController* gc() const { return f.board.settings.gc; }
    void Tap(UpgradeType type) { BoardFixture::Tap(engine, f.upgradeControls[static_cast<int>(type)]); }

    Engine engine;
    BattleFixture f;
};

TEST(UpgradePrices, StepsRoundHalfToEvenAndStayWithinInt) {
    int price = 20;
    const int expected[] = {44, 97, 213, 469, 1032, 2270, 4994};
    for (int next : expected) {
        price = UpgradeController::NextPrice(price, 2.2f);
        EXPECT_EQ(price, next);
    }
    price = 20;
    // Sixteen steps lead from the level 1 price to the price charged at level 17.
    for (int level = 1; level < 17; ++level) price = UpgradeController::NextPrice(price, 2.2f);
    EXPECT_EQ(price, 6'029'067);  // the step from level 17 to 18
    // The float factor lies slightly above 2.2, and here it shows: exactly 2.2 would give
    // 13,263,947.4 and round down, while the float gives about 13,263,947.69 and rounds up.
    EXPECT_EQ(UpgradeController::NextPrice(price, 2.2f), 13'263'948);
    // Factors of 2.5 and 0.5 are exact in binary, so these are true ties: 2.5 goes down to 2, 7.5
    // up to 8, and 2.5 down to 2 again.
    EXPECT_EQ(UpgradeController::NextPrice(1, 2.5f), 2);
    EXPECT_EQ(UpgradeController::NextPrice(3, 2.5f), 8);
    EXPECT_EQ(UpgradeController::NextPrice(5, 0.5f), 2);
    // The product, about 4.4 billion, does not fit an int, so the price stops at INT_MAX instead
    // of wrapping.
    EXPECT_EQ(UpgradeController::NextPrice(2'000'000'000, 2.2f), INT_MAX);
}

TEST_F(UpgradeTest, FirstStartLoadsLevelOneAtStartingPricesAndGreysUnaffordableButtons) {
    Build(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.upgrades->GetUpgradeLevel(static_cast<UpgradeType>(i)), 1);
        EXPECT_EQ(f.upgrades->GetUpgradePrice(static_cast<UpgradeType>(i)), 20);
        EXPECT_EQ(f.levelTexts[i]->text, "1");
        EXPECT_EQ(f.priceTexts[i]->text, "20");
        EXPECT_FALSE(f.upgradeControls[i]->interactable);
        EXPECT_EQ(f.priceTexts[i]->color, f.upgradeControls[i]->colors.disabledColor);
    }
}

TEST_F(UpgradeTest, ATapSellsOneStepStoresItAndRefreshesEveryButton) {
    Build(50);
    EXPECT_TRUE(f.upgradeControls[0]->interactable);
    EXPECT_EQ(f.levelTexts[0]->color, kWhite);
    Debug::Capture log;
    Tap(UpgradeType::FireRate);
    EXPECT_EQ(gc()->secondCurrency, 30);
    EXPECT_EQ(f.upgrades->GetUpgradeLevel(UpgradeType::FireRate), 2);
    EXPECT_EQ(f.upgrades->GetUpgradePrice(UpgradeType::FireRate), 44);
    EXPECT_EQ(PlayerPrefs::GetInt("SyrupLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SyrupPrice"), 44);
    // The Syrup keys belong to FireRate. The upgrades that were not sold must still read level 1
    // and price 20.
    EXPECT_EQ(PlayerPrefs::GetInt("CoffeeLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MilkPrice"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("secondCurrency"), 30);
    EXPECT_TRUE(log.Contains("Upgraded FireRate to level 2! New price: 44, Remaining currency: 30"));
    EXPECT_EQ(f.levelTexts[0]->text, "2");
    EXPECT_EQ(f.priceTexts[0]->text, "44");
    EXPECT_FALSE(f.upgradeControls[0]->interactable);  // 44 > 30
    EXPECT_TRUE(f.upgradeControls[1]->interactable);   // 20 <= 30
}

TEST_F(UpgradeTest, RefusedSalesChangeNothingButTheLog) {
    Build(19);
    Debug::Capture log;
    // Calling Upgrade directly bypasses the greyed-out button and reaches the controller's own
    // check, 19 < 20.
    f.upgrades->Upgrade(UpgradeType::FireRate);
    EXPECT_TRUE(log.Contains("Not enough currency to upgrade FireRate!"));
    EXPECT_EQ(gc()->secondCurrency, 19);
    EXPECT_EQ(f.upgrades->GetUpgradeLevel(UpgradeType::FireRate), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("SyrupLevel"));
    Tap(UpgradeType::FireRate);  // greyed out: the tap does nothing at all
    EXPECT_EQ(log.Count("Not enough currency to upgrade FireRate!"), 1);
}

TEST_F(UpgradeTest, TheTopLevelShowsMaxGreyedOutAlsoAfterAnotherSale) {
    Build(100, 30);
    Debug::Capture log;
    f.upgrades->Upgrade(UpgradeType::FireRate);
    EXPECT_TRUE(log.Contains("FireRate is already at max level!"));
    EXPECT_EQ(gc()->secondCurrency, 100);
    EXPECT_EQ(f.priceTexts[0]->text, "MAX");
    // This sale refreshes the FireRate button too, which must not turn its label back into a
    // price.
    Tap(UpgradeType::Speed);
    EXPECT_EQ(f.upgrades->GetUpgradeLevel(UpgradeType::Speed), 2);
    EXPECT_EQ(f.priceTexts[0]->text, "MAX");
    EXPECT_FALSE(f.upgradeControls[0]->interactable);
    EXPECT_EQ(f.levelTexts[0]->color, f.upgradeControls[0]->colors.disabledColor);
}

TEST_F(UpgradeTest, AButtonEnabledAgainStillSellsOnceAndRefreshesOnce) {
    Build(1000);
    GameObject* button = f.upgradeControls[1]->gameObject();
    button->SetActive(false);
    button->SetActive(true);
    int refreshes = 0;
    // Switching the button off and on must not leave two click handlers behind: a double sale
    // would reach level 3 and cost 20 + 44. The event is a static member and the handler refers to
    // a local, hence the Unsubscribe before the test returns.
    auto token = UpgradeController::OnUpgradeComplete.Subscribe([&](UpgradeType, int) { ++refreshes; });
    Tap(UpgradeType::Health);
    UpgradeController::OnUpgradeComplete.Unsubscribe(token);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(f.upgrades->GetUpgradeLevel(UpgradeType::Health), 2);
    EXPECT_EQ(gc()->secondCurrency, 980);
}
}  // namespace
