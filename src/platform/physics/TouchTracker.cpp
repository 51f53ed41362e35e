/*
 * Sorts touch pairs by key and drops repeats, giving Update the strictly ascending list its merge
 * needs.
 */
#include "platform/physics/TouchTracker.hpp"

#include <algorithm>

void TouchTracker::SortUnique(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                pairs.end());
}
