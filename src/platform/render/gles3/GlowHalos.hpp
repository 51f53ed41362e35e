#pragma once
#include <vector>

class MeshRenderer;
struct RenderView;
class QuadBatch;

// A soft disc of its own light around each glowing mesh, facing the camera and standing at the
// mesh's centre, so the mesh hides the middle and the halo shows round its outline.
class GlowHalos {
public:
    static void Add(const std::vector<const MeshRenderer*>& glowing, const RenderView& view, QuadBatch& batch);
};
