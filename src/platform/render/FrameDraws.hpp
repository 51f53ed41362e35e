#pragma once
#include <vector>

class Scene;
class MeshRenderer;
class SpriteRenderer;
class LineRenderer;
class TextLabel;
class Light;
class ParticleSystem;

// What one frame draws: every enabled drawable of active objects in the active scene, in
// creation order. Pointers are good for the duration of the backend's Draw call only.
struct FrameDraws {
    const Scene* scene = nullptr;
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const LineRenderer*> lines;
    std::vector<const TextLabel*> texts;
    std::vector<const ParticleSystem*> particles;
    const Light* light = nullptr;  // the first directional light, or none

    void Clear() {
        scene = nullptr;
        meshes.clear();
        sprites.clear();
        lines.clear();
        texts.clear();
        particles.clear();
        light = nullptr;
    }
    std::size_t size() const { return meshes.size() + sprites.size() + lines.size() + texts.size() + particles.size(); }
};
