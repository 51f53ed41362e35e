#pragma once
#include <vector>

#include "platform/render/gles3/GlesMeshCache.hpp"
#include "platform/render/gles3/GlesShader.hpp"

struct FrameDraws;
struct RenderView;
class MotionLookup;

// Lit meshes: opaque ones grouped by mesh and drawn instanced (one call per mesh, whatever
// their materials), then see-through ones one by one from far to near.
class MeshPass {
public:
    struct Stats {
        int drawCalls = 0;
        int instancedDraws = 0;  // calls that drew more than one renderer
        int meshesDrawn = 0;
    };

    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool valid() const { return shader_.valid(); }
    void Draw(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, Stats& stats);
    void EndFrame() { meshes_.EndFrame(); }

private:
    struct Instance {
        float model[16];
        float color[4];
        float surface[4];   // texture offset xy, highlight, textured
        float surface2[4];  // texture scale xy, unlit, unused
    };
    struct Group {
        const GlesMeshCache::Entry* mesh = nullptr;
        std::vector<Instance> instances;
    };
    struct Blended {
        const GlesMeshCache::Entry* mesh = nullptr;
        Instance instance;
        float distance = 0;
        int queue = 0;
        int order = 0;
    };
    void DrawInstances(const GlesMeshCache::Entry& mesh, std::size_t first, std::size_t count);

    GlesShader shader_;
    GlesMeshCache meshes_;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceBytes_ = 0;
    std::vector<Group> groups_;
    std::vector<Blended> blended_;
    std::vector<Instance> upload_;
};
