#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Vector3.hpp"

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle effect: while playing it emits a burst at the start and then `rateOverTime`
// particles per second for `duration` seconds (again and again when looping); each particle
// flies from the object's position for `startLifetime` seconds. Playing lasts until emission has
// ended and the last particle has died. Its own random stream keeps effects from disturbing the
// game's random numbers.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays whenever the object becomes active
    Color startColor = Color::white();
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;
    float gravityModifier = 0;
    float rateOverTime = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    int maxParticles = 1000;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 1;

    // Starts from the beginning, or resumes when paused; does nothing while already playing.
    // `withChildren` also reaches every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the living particles; emission goes on if playing.
    void Clear(bool withChildren = true);
    // Adds `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return run_.state.playing && !run_.state.paused; }
    bool isPaused() const { return run_.state.paused; }
    bool isEmitting() const { return run_.state.emitting && !run_.state.paused; }
    // Neither playing, paused nor showing particles.
    bool isStopped() const { return !run_.state.playing && !run_.state.paused && run_.state.particles.empty(); }
    int particleCount() const { return static_cast<int>(run_.state.particles.size()); }
    float time() const { return run_.state.time; }
    const std::vector<Particle>& particles() const { return run_.state.particles; }

    // Runs the simulation `deltaTime` seconds on; the animation system calls it each frame.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void SpawnOne();

    // The simulation, as opposed to the settings: a copy of the component (Instantiate) starts
    // with none, like a fresh effect.
    struct Runtime {
        bool playing = false;
        bool paused = false;
        bool emitting = false;
        float time = 0;      // seconds into the current cycle
        float emitDebt = 0;  // fraction of a particle owed by the emission rate
        std::vector<Particle> particles;
    };
    struct FreshOnCopy {
        Runtime state;
        FreshOnCopy() = default;
        FreshOnCopy(const FreshOnCopy&) {}
        FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
    };
    FreshOnCopy run_;
    Random random_{1};
};
