/*
 * Runs a particle effect from the flags, clock and particle list held in run_.state. Public calls
 * go through ForEach to the private work of each system, and Advance ages, moves and removes the
 * living particles before it spawns those now due. Spawning passes through Emit, which keeps the
 * cap. Starting and stopping both reset the clock and the emission debt, so no fraction of a
 * particle carries over into a new run.
 */
#include "platform/anim/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    // A component without an object has no hierarchy to search, so the call reaches this system
    // alone.
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        Runtime& r = p.run_.state;
        // An idle, empty system stays unpaused; otherwise the next Play would merely lift the
        // pause and start nothing.
        if (r.playing || !r.particles.empty()) r.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.run_.state.particles.clear(); });
}

void ParticleSystem::PlaySelf() {
    Runtime& r = run_.state;
    // Resuming keeps the clock, debt and particles and gives no second burst.
    if (r.paused) {
        r.paused = false;
        return;
    }
    if (r.playing) return;
    r.playing = true;
    r.emitting = true;
    r.time = 0;
    r.emitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    Runtime& r = run_.state;
    r.playing = false;
    r.emitting = false;
    r.paused = false;
    r.time = 0;
    r.emitDebt = 0;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) r.particles.clear();
}

void ParticleSystem::Emit(int count) {
    // At the cap the rest of the request is dropped, not postponed: with 995 of 1000 alive,
    // Emit(10) adds 5.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    Particle p;
    p.position = transform() ? transform()->position() : Vector3::zero();
    p.velocity = random_.NextOnUnitSphere() * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    run_.state.particles.push_back(p);
}

void ParticleSystem::Advance(float deltaTime) {
    Runtime& r = run_.state;
    if (r.paused) return;
    const float dt = Mathf::Max(0.0f, deltaTime * simulationSpeed);
    constexpr float kGravity = -9.81f;
    for (Particle& p : r.particles) {
        p.age += dt;
        p.velocity.y += kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    r.particles.erase(std::remove_if(r.particles.begin(), r.particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      r.particles.end());

    if (r.emitting) {
        // The floor keeps fmod below from dividing by zero when duration is 0.
        const float cycle = Mathf::Max(duration, 1e-3f);
        // A run that does not loop emits for the part of the step inside its duration: at time
        // 0.75 of 1, a dt of 0.5 counts as 0.25.
        const float emitting = loop ? dt : Mathf::Max(0.0f, Mathf::Min(dt, cycle - r.time));
        r.emitDebt += rateOverTime * emitting;
        // Whole particles spawn and the remainder waits: a debt of 2.75 emits 2 and keeps 0.75.
        const int due = static_cast<int>(r.emitDebt);
        r.emitDebt -= static_cast<float>(due);
        Emit(due);
        r.time += dt;
        if (r.time >= cycle) {
            if (loop) {
                r.time = std::fmod(r.time, cycle);
                Emit(burstCount);
            } else {
                r.time = cycle;
                r.emitting = false;
            }
        }
    }
    if (r.playing && !r.emitting && r.particles.empty()) r.playing = false;
}

void ParticleSystem::Awake() { random_.Seed(randomSeed); }

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    // Clears playing and paused first, as PlaySelf would otherwise return early or just resume.
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Inspect(Inspector& in) {
    in.Field("isPlaying", isPlaying());
    in.Field("particleCount", particleCount());
    in.Field("duration", duration);
    in.Field("loop", loop);
}
