#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/math/Random.hpp"
#include "platform/physics/BoundsSweep.hpp"

namespace {
using Pairs = std::set<std::pair<int, int>>;

BoundsSweep::Box MakeBox(int slot, float x, float y, float z, float hx, float hy, float hz) {
    BoundsSweep::Box box{};
    box.center[0] = x, box.center[1] = y, box.center[2] = z;
    box.extents[0] = hx, box.extents[1] = hy, box.extents[2] = hz;
    box.slot = slot;
    return box;
}

bool Overlap(const BoundsSweep::Box& a, const BoundsSweep::Box& b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.center[i] - b.center[i]) > a.extents[i] + b.extents[i]) return false;
    return true;
}

// Each pair once, lower slot first, and never a box with itself.
Pairs Swept(BoundsSweep& sweep, const std::vector<BoundsSweep::Box>& boxes) {
    sweep.Refresh(boxes.size(), [&](int slot, BoundsSweep::Box& box) {
        box = boxes[static_cast<std::size_t>(slot)];
        return box.slot >= 0;
    });
    Pairs found;
    int repeats = 0;
    sweep.ForEachOverlap([&](const BoundsSweep::Box& a, const BoundsSweep::Box& b) {
        EXPECT_NE(a.slot, b.slot);
        if (!found.insert({std::min(a.slot, b.slot), std::max(a.slot, b.slot)}).second) ++repeats;
    });
    EXPECT_EQ(repeats, 0);
    return found;
}

Pairs AllPairs(const std::vector<BoundsSweep::Box>& boxes) {
    Pairs expected;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].slot >= 0 && boxes[j].slot >= 0 && Overlap(boxes[i], boxes[j]))
                expected.insert({static_cast<int>(i), static_cast<int>(j)});
    return expected;
}
}  // namespace

// A crowd moving over a board, boxes leaving and coming back, a floor under all of them, a tall
// pole across every band and boxes that touch exactly on a face: the sweep finds what a test of
// every pair finds, step after step, whichever axis it sweeps.
TEST(BoundsSweep, FindsEveryOverlappingPairOnceWhileBoxesMoveComeAndGo) {
    Random random(11);
    std::vector<BoundsSweep::Box> boxes;
    for (int i = 0; i < 300; ++i)
        boxes.push_back(MakeBox(i, random.NextFloat(-20.0f, 20.0f), 0, random.NextFloat(-20.0f, 20.0f), 0.5f, 0.5f, 0.5f));
    boxes.push_back(MakeBox(300, 0, -1, 0, 40, 0.5f, 40));      // the floor
    boxes.push_back(MakeBox(301, 3, 0, 0, 0.25f, 0.5f, 30));    // a pole across the board
    boxes.push_back(MakeBox(302, 10, 0, 10, 0.5f, 0.5f, 0.5f));
    boxes.push_back(MakeBox(303, 11, 0, 10, 0.5f, 0.5f, 0.5f));  // face to face with the one before
    BoundsSweep sweep;
    for (int step = 0; step < 40; ++step) {
        for (int i = 0; i < 300; ++i) {
            BoundsSweep::Box& b = boxes[static_cast<std::size_t>(i)];
            b.center[0] += std::cos(static_cast<float>(i)) * 0.2f;
            b.center[2] += std::sin(static_cast<float>(i)) * 0.2f;
            // Every so often one leaves the world, and its slot comes back with another box.
            if ((i + step) % 37 == 0) b.slot = b.slot >= 0 ? -1 : i;
        }
        // Halfway, the crowd turns into a column along y: the sweep moves to that axis.
        if (step == 20)
            for (int i = 0; i < 300; ++i) boxes[static_cast<std::size_t>(i)].center[1] = static_cast<float>(i) * 2.0f;
        const Pairs expected = AllPairs(boxes);
        ASSERT_EQ(Swept(sweep, boxes), expected) << "step " << step;
        if (step == 0) {
            EXPECT_TRUE(expected.count({302, 303}));
        }
    }
}

TEST(BoundsSweep, NoBoxesOrOneBoxMakeNoPairs) {
    BoundsSweep sweep;
    EXPECT_TRUE(Swept(sweep, {}).empty());
    EXPECT_TRUE(Swept(sweep, {MakeBox(0, 1, 2, 3, 1, 1, 1)}).empty());
    EXPECT_EQ(Swept(sweep, {MakeBox(0, 0, 0, 0, 1, 1, 1), MakeBox(1, 0, 0, 0, 1, 1, 1)}), (Pairs{{0, 1}}));
}
