#include "platform/physics/world/BoundsSweep.hpp"

#include <algorithm>
#include <cmath>

namespace {
// The sweep axis changes only when another spreads this much more, so that a board does not
// flip between two axes every other step (each change costs a full sort).
constexpr double kAxisHysteresis = 2.0;
// Past this many moves per box, a full sort is cheaper than carrying on with the insertions.
constexpr std::size_t kMovesPerBox = 8;
// Bands twice as tall as the boxes are on average: most boxes lie in one or two. Never more bands
// than a few boxes each would fill.
constexpr float kBandsPerSize = 2.0f;
constexpr std::size_t kBoxesPerBand = 4;
// Below this many boxes, laying out bands costs more than the few extra pairs one sweep meets.
constexpr std::size_t kBandedFrom = 512;

float Pad(float center, float extent) { return 1e-5f * (std::fabs(center) + extent) + 1e-6f; }
}  // namespace

void BoundsSweep::Add(Box& box) {
    if (measuring_)
        for (int a = 0; a < 3; ++a) {
            sum_[a] += box.center[a];
            squares_[a] += static_cast<double>(box.center[a]) * box.center[a];
        }
    sizeSum_ += 2.0 * box.extents[bandAxis_];
    bandLo_ = std::min(bandLo_, box.center[bandAxis_] - box.extents[bandAxis_]);
    bandHi_ = std::max(bandHi_, box.center[bandAxis_] + box.extents[bandAxis_]);
    const float pad = Pad(box.center[axis_], box.extents[axis_]);
    box.lo = box.center[axis_] - box.extents[axis_] - pad;
    box.hi = box.center[axis_] + box.extents[axis_] + pad;
    boxes_.push_back(box);
}

void BoundsSweep::Sort() {
    auto byLo = [](const Box& x, const Box& y) { return x.lo < y.lo; };
    if (axisChanged_) {
        std::stable_sort(boxes_.begin(), boxes_.end(), byLo);
        axisChanged_ = false;
    } else {
        // Nearly in order already: insertions, unless the boxes were shuffled (a new crowd).
        std::size_t budget = kMovesPerBox * boxes_.size() + 64;
        bool sorted = true;
        for (std::size_t i = 1; i < boxes_.size() && sorted; ++i) {
            if (!(boxes_[i].lo < boxes_[i - 1].lo)) continue;
            const Box moving = boxes_[i];
            std::size_t j = i;
            for (; j > 0 && moving.lo < boxes_[j - 1].lo; --j) boxes_[j] = boxes_[j - 1];
            boxes_[j] = moving;
            const std::size_t moves = i - j;
            if (moves > budget) sorted = false;
            else budget -= moves;
        }
        if (!sorted) std::stable_sort(boxes_.begin(), boxes_.end(), byLo);
    }
}

void BoundsSweep::SplitIntoBands() {
    const std::size_t n = boxes_.size();
    const float range = bandHi_ - bandLo_;
    const float meanSize = n ? static_cast<float>(sizeSum_ / static_cast<double>(n)) : 0.0f;
    std::size_t bands = 1;
    if (n >= kBandedFrom && n > kBoxesPerBand && range > 0 && meanSize > 0) {
        const float wanted = range / (kBandsPerSize * meanSize);
        bands = static_cast<std::size_t>(std::clamp(wanted, 1.0f, static_cast<float>(n / kBoxesPerBand)));
    }
    bandFrom_ = bandLo_;
    bandHeight_ = range > 0 ? range / static_cast<float>(bands) : 1.0f;
    bandStart_.assign(bands + 1, 0);
    const int other = 3 - axis_ - bandAxis_;
    auto entryOf = [&](std::size_t i) {
        const Box& box = boxes_[i];
        return Entry{box.lo,
                     box.hi,
                     box.center[bandAxis_],
                     box.extents[bandAxis_],
                     box.center[other],
                     box.extents[other],
                     box.band,
                     static_cast<std::uint32_t>(i)};
    };
    if (bands == 1) {
        bandStart_[1] = n;
        banded_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            boxes_[i].band = 0;
            banded_[i] = entryOf(i);
        }
        return;
    }
    // Counted, then laid out band after band: each band keeps the sweep order.
    // Padded like the sweep axis, so that a pair touching on a band's edge is in that band twice.
    const float toBand = 1.0f / bandHeight_;
    const int lastIndex = static_cast<int>(bands) - 1;
    auto bandOf = [&](float v) {
        const float band = (v - bandFrom_) * toBand;
        if (!(band > 0)) return 0;
        return band >= static_cast<float>(lastIndex) ? lastIndex : static_cast<int>(band);
    };
    lastBands_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Box& box = boxes_[i];
        const float c = box.center[bandAxis_], e = box.extents[bandAxis_], pad = Pad(c, e);
        box.band = bandOf(c - e - pad);
        const int last = bandOf(c + e + pad);
        lastBands_[i] = last;
        for (int k = box.band; k <= last; ++k) ++bandStart_[static_cast<std::size_t>(k) + 1];
    }
    for (std::size_t k = 1; k <= bands; ++k) bandStart_[k] += bandStart_[k - 1];
    banded_.resize(bandStart_[bands]);
    std::vector<std::size_t>& next = cursor_;
    next.assign(bandStart_.begin(), bandStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Entry entry = entryOf(i);
        for (int k = entry.band; k <= lastBands_[i]; ++k) banded_[next[static_cast<std::size_t>(k)]++] = entry;
    }
}

void BoundsSweep::ChooseAxis() {
    // Next time, the axis where the centres spread most, and bands across the next.
    const double n = static_cast<double>(boxes_.size());
    if (n < 2) return;
    double spread[3];
    for (int a = 0; a < 3; ++a) spread[a] = squares_[a] / n - (sum_[a] / n) * (sum_[a] / n);
    int widest = axis_;
    for (int a = 0; a < 3; ++a)
        if (spread[a] > spread[widest]) widest = a;
    if (widest != axis_ && spread[widest] > kAxisHysteresis * spread[axis_]) nextAxis_ = widest;
    const int b = (nextAxis_ + 1) % 3, c = (nextAxis_ + 2) % 3;
    nextBandAxis_ = spread[c] > spread[b] ? c : b;
}

void BoundsSweep::TakeNextAxes() {
    // The boxes are laid out for the axes of the last refresh until this one begins.
    if (nextAxis_ != axis_) axisChanged_ = true;
    axis_ = nextAxis_;
    bandAxis_ = nextBandAxis_;
}
