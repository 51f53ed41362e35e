#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "platform/math/Random.hpp"
#include "platform/physics/world/BoundsSweep.hpp"

namespace {
using Pairs = std::set<std::pair<int, int>>;

BoundsSweep::Box MakeBox(int slot, float x, float y, float z, float hx, float hy, float hz) {
    BoundsSweep::Box box{};
    box.center[0] = x, box.center[1] = y, box.center[2] = z;
    box.extents[0] = hx, box.extents[1] = hy, box.extents[2] = hz;
    box.slot = slot;
    return box;
}

// With `hair`, each box is grown by as much as the sweep grows it against rounding.
bool Overlap(const BoundsSweep::Box& a, const BoundsSweep::Box& b, bool hair = false) {
    auto pad = [hair](const BoundsSweep::Box& box, int i) {
        return hair ? 1e-5f * (std::fabs(box.center[i]) + box.extents[i]) + 1e-6f : 0.0f;
    };
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.center[i] - b.center[i]) > a.extents[i] + b.extents[i] + pad(a, i) + pad(b, i)) return false;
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

Pairs AllPairs(const std::vector<BoundsSweep::Box>& boxes, bool hair = false) {
    Pairs expected;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].slot >= 0 && boxes[j].slot >= 0 && Overlap(boxes[i], boxes[j], hair))
                expected.insert({static_cast<int>(i), static_cast<int>(j)});
    return expected;
}

Pairs Without(const Pairs& pairs, const Pairs& others) {
    Pairs rest;
    std::set_difference(pairs.begin(), pairs.end(), others.begin(), others.end(), std::inserter(rest, rest.end()));
    return rest;
}
}  // namespace

// A crowd moving over a board, boxes leaving and coming back, a floor under all of them, a tall
// pole across every band and boxes that touch exactly on a face: the sweep finds what a test of
// every pair finds, step after step, whichever axis it sweeps.
TEST(BoundsSweep, FindsEveryOverlappingPairOnceWhileBoxesMoveComeAndGo) {
    Random random(11);
    std::vector<BoundsSweep::Box> boxes;
    for (int i = 0; i < 300; ++i)
        boxes.push_back(
            MakeBox(i, random.NextFloat(-20.0f, 20.0f), 0, random.NextFloat(-20.0f, 20.0f), 0.5f, 0.5f, 0.5f));
    boxes.push_back(MakeBox(300, 0, -1, 0, 40, 0.5f, 40));    // the floor
    boxes.push_back(MakeBox(301, 3, 0, 0, 0.25f, 0.5f, 30));  // a pole across the board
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

// Past a few hundred boxes the sweep lays them out in bands across the board. A pair whose boxes
// share several bands is met in each of them but reported in one only, and a box reaching past
// its first band meets the boxes of the next ones: walls long enough to cross many bands, both
// ways (either axis may end up as the band axis), boxes stacked on one spot and a crowd drifting
// over band edges find what a test of every pair finds, each pair once.
TEST(BoundsSweep, BandedSweepOfABigCrowdFindsEveryPairOnce) {
    Random random(23);
    std::vector<BoundsSweep::Box> boxes;
    for (int i = 0; i < 1100; ++i) {
        const float h = random.NextFloat(0.3f, 0.8f);
        boxes.push_back(MakeBox(i, random.NextFloat(-30.0f, 30.0f), random.NextFloat(-0.5f, 0.5f),
                                random.NextFloat(-30.0f, 30.0f), h, h, h));
    }
    for (int i = 0; i < 40; ++i) {
        const float at = -28.0f + 1.4f * static_cast<float>(i);
        boxes.push_back(i % 2 ? MakeBox(static_cast<int>(boxes.size()), at, 0, 0, 0.2f, 0.5f, 12.0f)
                              : MakeBox(static_cast<int>(boxes.size()), 0, 0, at, 12.0f, 0.5f, 0.2f));
    }
    for (int i = 0; i < 12; ++i) boxes.push_back(MakeBox(static_cast<int>(boxes.size()), 5, 0, 5, 1.5f, 0.5f, 1.5f));
    ASSERT_GE(boxes.size(), 1000u);
    BoundsSweep sweep;
    for (int step = 0; step < 10; ++step) {
        for (int i = 0; i < 1100; ++i) {
            BoundsSweep::Box& b = boxes[static_cast<std::size_t>(i)];
            b.center[0] += std::cos(static_cast<float>(i)) * 0.35f;
            b.center[2] += std::sin(static_cast<float>(i) * 1.7f) * 0.35f;
        }
        // The sweep's bounds are a hair wider than the boxes, so a pair a hair apart may come too.
        const Pairs found = Swept(sweep, boxes);
        ASSERT_EQ(Without(AllPairs(boxes), found), Pairs{}) << "missed at step " << step;
        ASSERT_EQ(Without(found, AllPairs(boxes, true)), Pairs{}) << "apart at step " << step;
    }
}

TEST(BoundsSweep, NoBoxesOrOneBoxMakeNoPairs) {
    BoundsSweep sweep;
    EXPECT_TRUE(Swept(sweep, {}).empty());
    EXPECT_TRUE(Swept(sweep, {MakeBox(0, 1, 2, 3, 1, 1, 1)}).empty());
    EXPECT_EQ(Swept(sweep, {MakeBox(0, 0, 0, 0, 1, 1, 1), MakeBox(1, 0, 0, 0, 1, 1, 1)}), (Pairs{{0, 1}}));
}
