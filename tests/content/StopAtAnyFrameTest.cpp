// A stop (Ctrl+C, a polite kill, a closed window) can come at any frame of any step: in the
// middle of a drag, between a press and its release, while a level loads. Whenever it comes, the
// quit that follows must leave a save the next run reads, and the next run must go on from the
// level the stopped one was at.
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "content/ContentTest.hpp"
#include "platform/app/AutomationDriver.hpp"
#include "platform/storage/Json.hpp"
#include "progress/GameController.hpp"

namespace {
class StopAtAnyFrameTest : public ContentTest {
protected:
    // Random gestures at any pixel of the headless screen, with stretches of frames between.
    static std::string RandomScript(std::mt19937& rng) {
        std::uniform_int_distribution<int> kind(0, 3), x(0, 1079), y(0, 1919), frames(1, 240);
        std::ostringstream script;
        for (int i = 0; i < 60; ++i) {
            switch (kind(rng)) {
                case 0: script << "tap " << x(rng) << ' ' << y(rng) << '\n'; break;
                case 1:
                    script << "drag " << x(rng) << ' ' << y(rng) << ' ' << x(rng) << ' ' << y(rng) << ' ' << frames(rng)
                           << '\n';
                    break;
                case 2: script << "seconds " << frames(rng) / 60.0 << '\n'; break;
                default: script << "frames " << frames(rng) << '\n'; break;
            }
        }
        return script.str();
    }
};
}  // namespace

TEST_F(StopAtAnyFrameTest, TheSaveAfterAStopLoadsInTheNextRun) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SetUp();
        std::mt19937 rng(seed);
        if (seed % 2 == 0) AutoPlay();  // half the runs with a player who gets far into a level
        const long long stopAt = std::uniform_int_distribution<long long>(1, 6000)(rng);
        std::ostringstream lines, errors;
        int code = 0;
        {
            AutomationDriver driver(*engine, lines, errors);
            driver.stopRequested = [&] { return engine->time().frame() >= stopAt; };
            std::istringstream script(RandomScript(rng));
            code = driver.RunScript(script);
            EXPECT_TRUE(driver.stopped() || engine->time().frame() < stopAt);
        }
        ASSERT_EQ(code, 0) << errors.str();
        EXPECT_LE(engine->time().frame(), stopAt) << "no frame runs after the stop";
        engine->SendApplicationQuit();  // what every host does next
        const int level = GameController::Instance ? GameController::Instance->currentLevel : 0;

        ASSERT_TRUE(Files::Exists(Kiv_CircuitManager::SavePath()));
        EXPECT_TRUE(JsonParse(*Files::ReadAllText(Kiv_CircuitManager::SavePath())))
            << "the save is whole JSON: " << *Files::ReadAllText(Kiv_CircuitManager::SavePath());
        Start();
        RunSeconds(1);
        EXPECT_FALSE(Files::Exists(Kiv_CircuitManager::UnreadablePath())) << "the next run refused the save";
        ASSERT_TRUE(GameController::Instance);
        if (level > 0) {
            EXPECT_EQ(GameController::Instance->currentLevel, level);
        }
    }
}
