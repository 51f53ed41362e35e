// The LEVEL COMPLETE panel of the real level fills its stars one after another: one for the win,
// one for a base kept at half its health or more, one for a base never hit.
#include "ContentTest.hpp"

#include "battle/Zun_BattleController.hpp"
#include "battle/Zun_EnemyTower.hpp"
#include "content/feedback/WinStars.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/storage/PlayerPrefs.hpp"

namespace {

struct Case {
    const char* name;
    float healthLeft;  // the base's health at the win, as a share of its full health
    int stars;
};

const Case kCases[] = {
    {"Untouched", 1.0f, 3},
    {"HitButHalfLeft", 0.8f, 2},
    {"BarelyHeld", 0.3f, 1},
};

class WinStarsTest : public ContentTest, public ::testing::WithParamInterface<Case> {
protected:
    static Zun_BattleController* Battle() { return Zun_BattleController::Instance.get(); }
    static bool Lit(int star) { return Shown("HUD/LevelComplete/Stars/Star_" + std::to_string(star) + "/Lit"); }
    static int LitCount() { return Lit(0) + Lit(1) + Lit(2); }
};

TEST_P(WinStarsTest, StarsFillOneAfterAnotherForTheBaseHealthLeft) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterLevelAsReturningPlayer());
    RunSeconds(0.5f);
    const int full = Battle()->GetCurrentMaxHp();
    ASSERT_GT(full, 0);
    while (Battle()->GetHp() > c.healthLeft * static_cast<float>(full)) Battle()->TakeDamage(1);
    ASSERT_GT(Battle()->GetHp(), 0);

    // Every tower standing falls to one blow, area after area, until the level is won.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (Zun_EnemyTower* tower : SceneManager::GetActiveScene().FindObjectsOfType<Zun_EnemyTower>())
                tower->TakeDamage(1000);
            return Shown("HUD/LevelComplete");
        },
        120));
    EXPECT_EQ(LitCount(), 0) << "the stars fill after the panel opens, not with it";

    // One at a time, in order, each a moment after the last.
    std::vector<int> litAtFrame;
    for (int frame = 0; frame < 180; ++frame) {
        engine->Frame(1.0f / 60.0f);
        const int lit = LitCount();
        if (lit > static_cast<int>(litAtFrame.size())) {
            EXPECT_EQ(lit, static_cast<int>(litAtFrame.size()) + 1) << "two stars filled at once";
            EXPECT_TRUE(Lit(lit - 1)) << "a star filled out of order";
            litAtFrame.push_back(frame);
        }
    }
    EXPECT_EQ(static_cast<int>(litAtFrame.size()), c.stars);
    for (std::size_t i = 1; i < litAtFrame.size(); ++i) EXPECT_GE(litAtFrame[i] - litAtFrame[i - 1], 15);
    EXPECT_EQ(Find("HUD/LevelComplete")->GetComponent<WinStars>()->shown(), c.stars);
}

INSTANTIATE_TEST_SUITE_P(RealLevel, WinStarsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& testCase) {
                             return std::string(testCase.param.name);
                         });

}  // namespace
