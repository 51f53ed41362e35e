#pragma once
#include <cstdint>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// A seeded xoshiro128** generator with our own range mapping, so one seed gives the same sequence
// on every platform and standard library. Each engine owns one, seeded from its options; the
// static draws (Random::Range, Random::value, ...) come from the running engine's.
class Random {
public:
    explicit Random(uint32_t startSeed = 1) { Seed(startSeed); }
    void Seed(uint32_t seed);

    uint32_t NextUInt();
    // In [min, max); equal bounds give min. With max < min the bounds keep their roles: the result
    // lies in (max, min], so min may come out and max never does.
    int NextInt(int minInclusive, int maxExclusive);
    // Both ends included, in either order.
    float NextFloat(float minInclusive, float maxInclusive);
    // In [0, 1], both ends included.
    float NextValue();
    Vector3 NextInsideUnitSphere();  // length <= 1
    Vector2 NextInsideUnitCircle();  // length <= 1
    Vector3 NextOnUnitSphere();
    Quaternion NextRotation();  // uniformly spread over all orientations

    // The running engine's generator; the engine installs it, so a second engine draws its own.
    static Random& Shared();
    static void SetShared(Random* random);
    static void InitState(uint32_t startSeed) { Shared().Seed(startSeed); }
    static int Range(int minInclusive, int maxExclusive) { return Shared().NextInt(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return Shared().NextFloat(minInclusive, maxInclusive);
    }
    static float value() { return Shared().NextValue(); }
    static Vector3 insideUnitSphere() { return Shared().NextInsideUnitSphere(); }
    static Vector2 insideUnitCircle() { return Shared().NextInsideUnitCircle(); }
    static Vector3 onUnitSphere() { return Shared().NextOnUnitSphere(); }
    static Quaternion rotation() { return Shared().NextRotation(); }

private:
    uint32_t UIntBelow(uint32_t bound);

    uint32_t state[4] = {};
};
