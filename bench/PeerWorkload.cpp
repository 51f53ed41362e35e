// The physics load of a crowded board: N moving unit boxes on a 60×60 area, a tenth as many
// timed routines replacing static boxes, one fixed step per frame.
//     voltlane-bench-peer --n 2000 --mode area|kinematic|body [--seed S] [--frames F] [--systems all|physics]
// `--systems physics` leaves out every engine system but physics, to see the physics alone.
// The RESULT line has the mean frame and its p50, p95, p99 and worst, all in wall-clock ms.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/time/Engine.hpp"

namespace {
// Moves boxes that bounce inside a square while coroutines keep replacing other boxes, and times
// each engine frame. MakeUnit gives every unit a mover and, depending on the mode, a trigger with
// a counter; counters and spawners add to the same global totals. main populates the scene, runs a
// warm-up, clears the totals and only then measures. Wall-clock figures go to stdout, CPU time and
// peak memory to stderr.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kSpeed = 3.0f;
// Spots stay 0.5 inside the wall. At 3 / 60 = 0.05 per step, a unit heading straight for it needs
// about ten steps to get there.
constexpr float kPlace = 29.0f;
// Limits a unit's centre. Half a unit box more gives 30, the edge of the 60×60 area.
constexpr float kWall = 29.5f;

struct Totals {
    long long enters = 0, exits = 0, spawns = 0, frees = 0;
};
// Global, so that callbacks and coroutines can add to it without a reference to main.
Totals totals;

struct PeerMover : MonoBehaviour {
    Vector3 velocity;
    void FixedUpdate() override {
        Transform* t = transform();
        Vector3 p = t->position() + velocity * Time::deltaTime();
        // Reverses the velocity and puts the unit back on the wall: 29.48 + 0.05 = 29.53 becomes
        // 29.5, and the next step leads inward to 29.45. Without the clamp, a unit still outside
        // after a step would turn round again and could stick there.
        if (p.x > kWall || p.x < -kWall) velocity.x = -velocity.x, p.x = std::clamp(p.x, -kWall, kWall);
        if (p.z > kWall || p.z < -kWall) velocity.z = -velocity.z, p.z = std::clamp(p.z, -kWall, kWall);
        t->SetPosition(p);
    }
};

struct PeerCounter : MonoBehaviour {
    void OnTriggerEnter(Collider*) override { ++totals.enters; }
    void OnTriggerExit(Collider*) override { ++totals.exits; }
};

// Braces evaluate left to right, so x is drawn before z and a seed gives the same layout each
// time.
Vector3 RandomSpot() { return {Random::Range(-kPlace, kPlace), 0, Random::Range(-kPlace, kPlace)}; }

struct PeerSpawner : MonoBehaviour {
    Ref<GameObject> made;
    Routine Run() {
        // A random first wait spreads the spawners over half a second, so they don't all replace
        // their boxes in the same frame.
        co_await WaitForSeconds(Random::Range(0.02f, 0.5f));
        while (true) {
            // Empty on the first pass, when there is nothing to free yet. After that each pass
            // frees one box and makes one.
            if (made) {
                Object::Destroy(made.get());
                ++totals.frees;
            }
            GameObject* box = GameObject::Create("Block");
            box->transform()->SetPosition(RandomSpot());
            // No Rigidbody is added, which makes the block a static collider.
            box->AddComponent<BoxCollider>();
            made = box;
            ++totals.spawns;
            co_await WaitForSeconds(0.5f);
        }
    }
    void Start() override { StartCoroutine(Run()); }
};

// In area mode the unit's own box is the trigger. In kinematic mode the box is solid and a child
// sensor does the counting. In body mode nothing counts, so the trigger totals stay 0.
void MakeUnit(const std::string& mode, int index) {
    GameObject* unit = GameObject::Create("Unit_" + std::to_string(index));
    unit->transform()->SetPosition(RandomSpot());
    const float heading = Random::Range(0.0f, 2.0f * Mathf::PI);
    unit->AddComponent<PeerMover>()->velocity = Vector3(std::cos(heading), 0, std::sin(heading)) * kSpeed;
    unit->AddComponent<BoxCollider>()->isTrigger = mode == "area";
    unit->AddComponent<Rigidbody>()->isKinematic = true;
    if (mode == "area") unit->AddComponent<PeerCounter>();
    if (mode == "kinematic") {
        GameObject* sensor = GameObject::Create("Sensor", unit->transform());
        sensor->AddComponent<BoxCollider>()->isTrigger = true;
        sensor->AddComponent<PeerCounter>();
    }
}

// Expects ascending values and picks the nearest rank without interpolating. For 600 frames and q
// 0.95, 0.95 × 599 + 0.5 = 569.55 gives index 569.
double Percentile(std::vector<double> sorted, double q) {
    if (sorted.empty()) return 0;
    const std::size_t i = std::min(sorted.size() - 1, static_cast<std::size_t>(q * (sorted.size() - 1) + 0.5));
    return sorted[i];
}
}  // namespace

int main(int argc, char** argv) {
    int n = 2000, frames = 600, warmup = 30;
    unsigned seed = 7;
    std::string mode = "area", systems = "all";
    // Options come in pairs. An unknown name is skipped together with its value, and a last name
    // without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--n")) n = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--mode")) mode = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--systems")) systems = argv[i + 1];
    }
    if (mode != "area" && mode != "kinematic" && mode != "body") {
        std::fprintf(stderr, "unknown mode %s (area, kinematic or body)\n", mode.c_str());
        return 2;
    }

    EngineOptions options;
    options.seed = seed;
    options.installSystems = systems != "physics";
    Engine engine(options);
    // With the standard systems left out, physics has to be added by hand, before the scene is
    // made.
    if (!options.installSystems) engine.AddSystem<PhysicsSystem>();
    engine.NewScene("Peers");
    // Matches the length passed to Frame, which keeps it at one fixed step per frame; change both
    // together.
    Time::SetFixedDeltaTime(kStep);
    for (int i = 0; i < n; ++i) MakeUnit(mode, i);
    for (int i = 0; i < n / 10; ++i) GameObject::Create("Spawner_" + std::to_string(i))->AddComponent<PeerSpawner>();

    for (int i = 0; i < warmup; ++i) engine.Frame(kStep);
    // Drops what the warm-up counted, so the totals cover the measured frames only.
    totals = Totals{};
    std::vector<double> times, cpuTimes;
    // Keeps the vector from growing inside the CPU interval, which ends after the push_back.
    times.reserve(static_cast<std::size_t>(frames));
    auto cpuMs = [] {
        timespec ts{};
        // Counts this thread alone; work on other threads would not show.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    };
    for (int i = 0; i < frames; ++i) {
        const double cpuStart = cpuMs();
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(kStep);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpuTimes.push_back(cpuMs() - cpuStart);
    }
    double sum = 0;
    for (double t : times) sum += t;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf(
        "RESULT mode=%s N=%d mean_ms=%.3f p50_ms=%.3f p95_ms=%.3f p99_ms=%.3f max_ms=%.3f trigger_enter=%lld "
        "trigger_exit=%lld spawns=%lld frees=%lld\n",
        mode.c_str(), n, times.empty() ? 0.0 : sum / times.size(), Percentile(sorted, 0.5), Percentile(sorted, 0.95),
        Percentile(sorted, 0.99), sorted.empty() ? 0.0 : sorted.back(), totals.enters, totals.exits, totals.spawns,
        totals.frees);
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024 for megabytes.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On a shared machine the wall clock also counts time the thread waited for a core.
    std::sort(cpuTimes.begin(), cpuTimes.end());
    double cpuSum = 0;
    for (double t : cpuTimes) cpuSum += t;
    std::fprintf(stderr,
                 "peak_rss_mb=%.1f cpu_mean_ms=%.3f cpu_p50_ms=%.3f cpu_p95_ms=%.3f cpu_p99_ms=%.3f cpu_max_ms=%.3f\n",
                 usage.ru_maxrss / 1024.0, cpuTimes.empty() ? 0.0 : cpuSum / cpuTimes.size(), Percentile(cpuTimes, 0.5),
                 Percentile(cpuTimes, 0.95), Percentile(cpuTimes, 0.99), cpuTimes.empty() ? 0.0 : cpuTimes.back());
    return 0;
}
