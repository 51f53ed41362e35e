#pragma once

struct FrameDraws;
struct RenderView;
class MotionLookup;
class QuadBatch;
class SdfFont;

// The world's flat drawables as quads for the flat program: wires (line renderers) as strips
// turned towards the camera, sprites as tinted rectangles, particles as soft round dots, and
// world text labels as signed-distance glyphs.
class WorldQuads {
public:
    static void AddLines(const FrameDraws& frame, const RenderView& view, QuadBatch& batch);
    static void AddSprites(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, QuadBatch& batch);
    static void AddParticles(const FrameDraws& frame, const RenderView& view, QuadBatch& batch);
    static void AddTexts(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, SdfFont& font,
                         QuadBatch& batch);
};
