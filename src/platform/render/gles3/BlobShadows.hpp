#pragma once

struct FrameDraws;
struct RenderView;
class QuadBatch;

// A dark soft disc under each mesh renderer that casts shadows, lying on the highest flat
// receiver below it (the floor, the board) or, with none, at the mesh's own foot. Flat meshes
// themselves cast none: they are what shadows fall on.
class BlobShadows {
public:
    static void Add(const FrameDraws& frame, const RenderView& view, QuadBatch& batch);
};
