#include "platform/math/Random.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

Random* shared = nullptr;

uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

// Spreads a small seed over the whole state, so seeds 1 and 2 start far apart.
uint32_t SplitMix32(uint32_t& s) {
    uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::Seed(uint32_t seed) {
    uint32_t s = seed;
    for (uint32_t& word : state) word = SplitMix32(s);
    // xoshiro never leaves the all-zero state.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

// Lemire's multiply-and-reject: unbiased for every bound.
uint32_t Random::UIntBelow(uint32_t bound) {
    uint64_t m = uint64_t(NextUInt()) * bound;
    uint32_t low = uint32_t(m);
    if (low < bound) {
        uint32_t threshold = uint32_t(-bound) % bound;
        while (low < threshold) {
            m = uint64_t(NextUInt()) * bound;
            low = uint32_t(m);
        }
    }
    return uint32_t(m >> 32);
}

int Random::NextInt(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    int64_t lo = minInclusive, hi = maxExclusive;
    if (hi > lo) return int(lo + int64_t(UIntBelow(uint32_t(hi - lo))));
    return int(lo - int64_t(UIntBelow(uint32_t(lo - hi))));
}

float Random::NextValue() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 − 1 makes 1 reachable.
    return float(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float Random::NextFloat(float minInclusive, float maxInclusive) {
    float t = NextValue();
    float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding may step just past an end; pull it back.
    float lo = Mathf::Min(minInclusive, maxInclusive), hi = Mathf::Max(minInclusive, maxInclusive);
    return Mathf::Clamp(v, lo, hi);
}

Vector3 Random::NextInsideUnitSphere() {
    // Rejection keeps the spread uniform and uses no transcendental functions, so it is exact everywhere.
    // The draws are made one statement at a time, as the order of a call's arguments differs between
    // compilers; z first, then y, then x, the order the game was tuned with.
    for (;;) {
        const float z = NextFloat(-1, 1);
        const float y = NextFloat(-1, 1);
        const float x = NextFloat(-1, 1);
        Vector3 p(x, y, z);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::NextInsideUnitCircle() {
    for (;;) {
        const float y = NextFloat(-1, 1);  // y first, as for the sphere
        const float x = NextFloat(-1, 1);
        Vector2 p(x, y);
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::NextOnUnitSphere() {
    for (;;) {
        Vector3 p = NextInsideUnitSphere();
        float sqr = p.sqrMagnitude();
        // Points near the centre have a badly defined direction.
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion Random::NextRotation() {
    // Shoemake's uniform rotation from three uniform numbers.
    float u1 = NextValue(), u2 = NextValue(), u3 = NextValue();
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    float t2 = 2.0f * Mathf::PI * u2, t3 = 2.0f * Mathf::PI * u3;
    return Quaternion(a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)).normalized();
}

Random& Random::Shared() {
    if (!shared) {
        // A draw outside any engine is a programmer's mistake: there is no seed it could honour.
        std::fprintf(stderr, "Random: no engine is running, so there is no shared generator\n");
        std::abort();
    }
    return *shared;
}

void Random::SetShared(Random* random) { shared = random; }
