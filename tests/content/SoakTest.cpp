// A long session: the auto-player and a restless thumb, with the game's invariants checked at
// every frame.
#include "ContentTest.hpp"

#include <cstdlib>
#include <set>
#include <sstream>

#include "board/GrabObjectToMove.hpp"
#include "board/Kiv_GridController.hpp"
#include "board/Kiv_GridSlot.hpp"
#include "board/Kiv_Part.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/math/Random.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "progress/GameController.hpp"

namespace {

// Drives the game frame by frame and stops at the first frame whose state contradicts itself. The
// test loop picks between a plain Step and a Fidget, and Fidget itself advances time only through
// Step, so no frame it causes goes unchecked. Step runs one frame and asserts that Broken returns
// an empty string. Broken compares the board's records, cells and sockets with each other, and
// keeps a description of the parts in lastSeen for the next frame's message.
class SoakTest : public ContentTest {
protected:
    // Empty when every invariant holds, else what broke.
    std::string Broken() {
        // Faults are gathered rather than returned one at a time, so one failing frame reports
        // everything that disagrees.
        std::ostringstream why;
        if (const GameController* gc = GameController::Instance.get()) {
            if (gc->currentMoney < 0 || gc->currentMoney > GameController::kMoneyLimit)
                why << "money " << gc->currentMoney << "; ";
            if (gc->secondCurrency < 0 || gc->secondCurrency > GameController::kMoneyLimit)
                why << "second currency " << gc->secondCurrency << "; ";
        }
        // Until the grid has started, its records and cells are not compared.
        if (const Kiv_GridController* grid = Kiv_GridController::Instance.get(); grid && grid->lifecycle().started) {
            std::set<int> cells;
            std::set<const Kiv_Part*> parts;
            for (std::size_t r = 0; r < grid->addedParts.size(); ++r) {
                const auto& record = grid->addedParts[r];
                const Kiv_Part* part = record.part.get();
                if (!part) {
                    why << "a record of a gone part (" << (r < lastSeen.size() ? lastSeen[r] : std::string("?"))
                        << "); ";
                    // Nothing below can be checked without a part, and its cell stays out of the
                    // set used for the occupancy check.
                    continue;
                }
                if (!parts.insert(part).second) why << "a part recorded twice; ";
                if (!cells.insert(record.gridIndex).second) why << "two records on cell " << record.gridIndex << "; ";
                // The range test comes first because the parent test indexes gridSlots with the
                // same number.
                if (record.gridIndex < 0 || record.gridIndex >= static_cast<int>(grid->gridSlots.size()) ||
                    part->transform()->parent() != grid->gridSlots[record.gridIndex].get())
                    why << "a record not under its cell " << record.gridIndex << "; ";
            }
            if (grid->UsedSlots() != static_cast<int>(grid->addedParts.size())) why << "used slots off the records; ";
            // Refilled only after the loop above, which still needs the previous frame's text to
            // describe a part that is gone.
            lastSeen.clear();
            for (const auto& record : grid->addedParts)
                if (const Kiv_Part* part = record.part.get()) {
                    std::ostringstream seen;
                    const Vector3 p = part->transform()->position();
                    seen << "kind " << static_cast<int>(part->type) << " level " << part->partLevel << " cell "
                         << record.gridIndex << " at " << p.x << "," << p.y << "," << p.z
                         << (part->movement && part->movement->isDragged ? " dragged" : "");
                    lastSeen.push_back(seen.str());
                }
            // Checked both ways: a cell flagged occupied needs a record with a live part, and a
            // cell with such a record needs the flag.
            for (int i = 0; i < static_cast<int>(grid->slotOccupied.size()); ++i)
                if (grid->slotOccupied[i] != (cells.count(i) > 0)) why << "occupancy of cell " << i << "; ";
        }
        for (const Kiv_Slot* socket : engine->activeScene().FindObjectsOfType<Kiv_Slot>(true)) {
            int held = 0;
            // A part already marked for destruction can still be among the children, so it does
            // not count towards the limit of one.
            for (Transform* child : socket->transform()->children())
                if (const Kiv_Part* part = child->gameObject()->GetComponent<Kiv_Part>();
                    part && !child->gameObject()->destroyRequested())
                    ++held;
            if (held > 1) why << socket->gameObject()->Path() << " holds " << held << " parts; ";
            if (socket->slotted != static_cast<bool>(socket->slottedPart))
                why << socket->gameObject()->Path() << " slotted flag; ";
        }
        return why.str();
    }

    // Now and then a tap or a drag anywhere on the screen, between the auto-player's moves.
    void Fidget(Random& dice) {
        const int w = engine->input().screenWidth;
        const int h = engine->input().screenHeight;
        auto anywhere = [&] {
            // Braces evaluate left to right, so x is always drawn before y and the seeded sequence
            // does not depend on the compiler.
            return Vector2{dice.NextFloat(0.0f, static_cast<float>(w)), dice.NextFloat(0.0f, static_cast<float>(h))};
        };
        const Vector2 from = anywhere();
        engine->input().MovePointer(from);
        engine->input().PressPointer(from);
        if (dice.NextValue() < 0.5f) {
            const Vector2 to = anywhere();
            // Each pass runs a frame before moving, so the press is seen at its starting point; i
            // = 4 puts the pointer halfway and i = 8 exactly on the target.
            for (int i = 1; i <= 8; ++i) {
                Step();
                engine->input().MovePointer(from + (to - from) * (static_cast<float>(i) / 8));
            }
            // Gives the game a frame with the pointer at the target before the release.
            Step();
            engine->input().ReleasePointer(to);
        } else {
            Step();
            engine->input().ReleasePointer(from);
        }
        Step();
    }

    void Step() {
        engine->Frame(1.0f / 60.0f);
        const std::string broken = Broken();
        // A failed assertion returns from Step alone, which is why the test loop also asks
        // HasFatalFailure.
        ASSERT_TRUE(broken.empty()) << "frame " << Time::frameCount() << " scene " << SceneIndex() << ": " << broken;
        ++frames;
    }

    long long frames = 0;
    std::vector<std::string> lastSeen;  // the board's parts as the last frame left them
};

// A long run: ctest runs it as its own test "content_soak" (VL_SOAK=1) with a longer timeout;
// VL_SOAK_MINUTES shortens it for a quick look.
TEST_F(SoakTest, ThirtyMinutesOfPlayKeepTheInvariants) {
    const char* minutes = std::getenv("VL_SOAK_MINUTES");
    if (!std::getenv("VL_SOAK") && !minutes) GTEST_SKIP() << "the soak runs as the ctest content_soak";
    // VL_SOAK_MINUTES=2 gives 120 seconds of game time, and the default gives 1800.
    const double seconds = 60.0 * (minutes ? std::atof(minutes) : 30.0);
    AutoPlay();
    // The fixed seed makes the fidgets repeatable.
    Random dice(7);
    while (Time::Now().timeExact() < seconds && !HasFatalFailure()) {
        // A chance of 0.004 means a fidget about once in 250 passes.
        if (dice.NextValue() < 0.004f) Fidget(dice);
        else Step();
    }
    std::printf("soak: %lld frames, %.0f s of game time, tutorial %s, %d levels won, %d lost\n", frames,
                Time::Now().timeExact(), player->account().tutorialDone ? "done" : "not done",
                player->account().levelsCompleted, player->account().levelsFailed);
    // Guards against an empty success: the invariants could also hold on a board where nothing was
    // played.
    EXPECT_GT(player->account().levelsCompleted, 0);
}

}  // namespace
