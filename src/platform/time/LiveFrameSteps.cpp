#include "platform/time/LiveFrameSteps.hpp"

#include <algorithm>
#include <cmath>

LiveFrameSteps LiveFrameSteps::For(float realSeconds) {
    if (!(realSeconds > kLongestStep)) return {1, std::max(realSeconds, 0.0f)};
    // A hair of slack, so a frame of exactly two steps' length is not cut into three.
    const int count = std::min(kMostSteps, static_cast<int>(std::ceil(realSeconds / kLongestStep - 1e-4f)));
    return {count, realSeconds / static_cast<float>(count)};
}
