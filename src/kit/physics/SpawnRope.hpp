#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"

class GameObject;

// Builds a rope of `partPrefab` segments under `parentObject`, hanging down from the spawner one
// `partDistance` apart, each held to the one above by its character joint. The `spawn` and
// `reset` commands are one-shot switches the scene (or its tools) sets.
class SpawnRope : public MonoBehaviour {
public:
    SpawnRope() = default;
    SpawnRope(const SpawnRope&) = default;

    void Spawn();

    // Scene configuration of the private settings.
    void Configure(GameObject* prefab, GameObject* parent, int ropeLength = 1, float distance = 0.21f);
    void SetSnaps(bool first, bool last) {
        snapFirt = first;
        snapLast = last;
    }
    void RequestReset() { reset = true; }
    void RequestSpawn() { spawn = true; }

    void Update() override;
    void Inspect(Inspector& in) override;

    static constexpr int kMinLength = 1;
    static constexpr int kMaxLength = 1000;
    static constexpr int kMaxSegments = 10000;

private:
    Ref<GameObject> partPrefab;
    Ref<GameObject> parentObject;
    int length = 1;
    float partDistance = 0.21f;
    bool reset = false;
    bool spawn = false;
    bool snapFirt = false;
    bool snapLast = false;
};
