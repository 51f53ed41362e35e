#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/gles3/GlesMeshCache.hpp"
#include "platform/render/gles3/GlesShader.hpp"

class MeshRenderer;
struct FrameDraws;
struct RenderView;
class MotionLookup;

// Lit meshes: the background first (render queues below 2000, which write no depth, so they
// hide nothing drawn after them, not even what lies under them), then opaque ones grouped by
// mesh and program and drawn instanced (one call per group, whatever their colours), then
// see-through ones one by one from far to near. Each renderer
// gets the plainest program that draws it: checkered only when textured, glowing only when
// highlighted. Closed shapes skip the triangles that face away. Renderers whose material gives
// off light add it to their colour and are listed for the halos drawn after the meshes.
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

    bool valid() const { return programs_[0] && programs_[0]->valid(); }
    void Draw(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, Stats& stats);
    void EndFrame() { meshes_.EndFrame(); }
    // The glowing renderers of the last Draw, in its order.
    const std::vector<const MeshRenderer*>& glowing() const { return glowing_; }

private:
    enum Variant : std::uint8_t { kTextured = 1, kHighlighted = 2, kVariants = 4 };
    struct Instance {
        float model[16];
        float color[4];
        float surface[4];   // texture offset xy, highlight, unlit
        float surface2[4];  // texture scale xy, unused
        float normal[9];    // the model's inverse transpose, by columns
        float emission[3];  // light given off, added whatever the scene's light
    };
    struct Group {
        const GlesMeshCache::Entry* mesh = nullptr;
        int variant = 0;
        int cull = 0;  // 0 none, 1 the back of a shape, 2 the back of a mirrored shape
        bool background = false;
        std::vector<Instance> instances;
    };
    struct Blended {
        const GlesMeshCache::Entry* mesh = nullptr;
        int variant = 0;
        Instance instance;
        float distance = 0;
        int queue = 0;
    };
    void SetUp(const RenderView& view);
    void Use(int variant);
    void DrawInstances(const GlesMeshCache::Entry& mesh, std::size_t first, std::size_t count);

    std::array<std::unique_ptr<GlesShader>, kVariants> programs_;
    int current_ = -1;
    GlesMeshCache meshes_;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceBytes_ = 0;
    std::vector<Group> groups_;
    std::vector<Blended> blended_;
    std::vector<Instance> upload_;
    std::vector<const MeshRenderer*> glowing_;
};
