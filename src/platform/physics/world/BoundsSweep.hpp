#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// Every pair of boxes whose bounds overlap, by sort and sweep along the axis where the boxes
// spread most, in bands across the next widest axis (a board is two-dimensional: one sweep along
// it would pair every box with a whole strip of the board). The boxes keep last step's order, so
// a step's sort only moves the few that passed others: a crowd of small boxes moving over a board
// costs in proportion to the boxes and their near neighbours, with no tree to refit and no pair
// list to keep.
class BoundsSweep {
public:
    struct Box {
        float center[3];
        float extents[3];
        float lo, hi;  // along the sweep axis, a hair wider so that rounding never loses a pair
        int slot;
        std::uint32_t serial;
        std::uint32_t tag;  // the owner's: handed back with the pair
        int band;           // the first band it lies in
    };

    // Brings the boxes up to date: `fill(slot, box)` fills the box of a slot below `slots`, or
    // returns false where there is none. Slots seen last time come first, in last time's order.
    template <class Fill>
    void Refresh(std::size_t slots, Fill&& fill) {
        RefreshFrom(slots, nullptr, fill);
    }
    // The same where the owner knows every slot that may have gained a box since the last
    // refresh: only those are asked besides last time's (a world of thousands of places pays
    // nothing for the empty ones). Repeats are fine.
    template <class Fill>
    void Refresh(std::size_t slots, const std::vector<int>& joined, Fill&& fill) {
        RefreshFrom(slots, &joined, fill);
    }
    // `fn(a, b)` for each pair whose bounds overlap (touching counts), `a` before `b` in the sweep.
    template <class Fn>
    void ForEachOverlap(Fn&& fn) const;
    std::size_t size() const { return boxes_.size(); }

private:
    template <class Fill>
    void RefreshFrom(std::size_t slots, const std::vector<int>* joined, Fill& fill);
    void Add(Box& box);
    void Sort();
    void ChooseAxis();
    void TakeNextAxes();
    void SplitIntoBands();

    // What the sweep reads of a box, packed two to a cache line: its reach along the sweep axis
    // and, as centre and half size, across the band axis and the third one.
    struct Entry {
        float lo, hi;
        float bandCenter, bandExtent;
        float otherCenter, otherExtent;
        int band;           // the first band the box lies in
        std::uint32_t box;  // its index in `boxes_`
    };

    std::vector<Box> boxes_, previous_;
    // The boxes again, band after band, each band in sweep order; a box across bands is in each.
    std::vector<Entry> banded_;
    std::vector<std::size_t> bandStart_, cursor_;
    std::vector<int> lastBands_;  // per box, while the bands are laid out
    int bandAxis_ = 2;
    float bandFrom_ = 0, bandHeight_ = 1;
    float bandLo_ = 0, bandHi_ = 0;
    double sizeSum_ = 0;
    std::vector<std::uint32_t> seen_;  // per slot, the refresh that last took it
    std::uint32_t refresh_ = 0;
    int axis_ = 0, nextAxis_ = 0, nextBandAxis_ = 2;
    bool axisChanged_ = true;
    // The spread of the boxes is measured every few refreshes only: a crowd's shape changes slowly.
    static constexpr std::uint32_t kMeasureEvery = 8;
    bool measuring_ = true;
    double sum_[3] = {}, squares_[3] = {};
};

template <class Fill>
void BoundsSweep::RefreshFrom(std::size_t slots, const std::vector<int>* joined, Fill& fill) {
    ++refresh_;
    TakeNextAxes();
    measuring_ = refresh_ % kMeasureEvery == 1;
    if (seen_.size() < slots) seen_.resize(slots, 0);
    previous_.swap(boxes_);
    boxes_.clear();
    for (int a = 0; a < 3; ++a) sum_[a] = squares_[a] = 0;
    sizeSum_ = 0;
    bandLo_ = 3.4e38f;
    bandHi_ = -3.4e38f;
    Box box;
    for (const Box& old : previous_) {
        const auto slot = static_cast<std::size_t>(old.slot);
        if (slot >= slots || seen_[slot] == refresh_) continue;
        seen_[slot] = refresh_;
        if (fill(old.slot, box)) Add(box);
    }
    auto visit = [&](std::size_t slot) {
        if (slot >= slots || seen_[slot] == refresh_) return;
        seen_[slot] = refresh_;
        if (fill(static_cast<int>(slot), box)) Add(box);
    };
    if (joined)
        for (int slot : *joined) visit(static_cast<std::size_t>(slot));
    else
        for (std::size_t slot = 0; slot < slots; ++slot) visit(slot);
    Sort();
    SplitIntoBands();
    if (measuring_) ChooseAxis();
}

template <class Fn>
void BoundsSweep::ForEachOverlap(Fn&& fn) const {
    const Entry* entries = banded_.data();
    for (std::size_t band = 0; band + 1 < bandStart_.size(); ++band) {
        const std::size_t end = bandStart_[band + 1];
        const int self = static_cast<int>(band);
        for (std::size_t i = bandStart_[band]; i < end; ++i) {
            const Entry& p = entries[i];
            for (std::size_t j = i + 1; j < end && entries[j].lo <= p.hi; ++j) {
                const Entry& q = entries[j];
                // A pair across several bands is met in the last band either starts in only.
                if (std::max(p.band, q.band) != self) continue;
                if (__builtin_fabsf(p.bandCenter - q.bandCenter) <= p.bandExtent + q.bandExtent &&
                    __builtin_fabsf(p.otherCenter - q.otherCenter) <= p.otherExtent + q.otherExtent)
                    fn(boxes_[p.box], boxes_[q.box]);
            }
        }
    }
}
