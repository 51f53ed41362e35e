#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Matrix4x4.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/math/Vector4.hpp"

class FlatShaders;

// Quads for the flat programs, gathered on the CPU and sent in one upload per flush, drawn in
// the order they came with one call per run of the same shape. Corners go counter-clockwise
// from the first: bottom left, bottom right, top right, top left.
class QuadBatch {
public:
    // Shapes the flat program knows (GlesShaderSources::kFlatFragment).
    enum Shape { Solid = 0, Glyph = 1, Disc = 2, RoundedRect = 3, RadialFill = 4 };

    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
        float shape, p0, p1, p2;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Add(const Vector3 corners[4], const Vector2 uvs[4], Color color, Vector4 shape);
    // A sprite or image by name: images have no pixels here, so the name picks the outline.
    // Names with "circle", "disc", "dot", "knob" or "ring" draw a disc; with "round", "button"
    // or "panel" a rounded rectangle; anything else (or none) a plain rectangle. `halfSize` is
    // in the corners' units.
    void AddSprite(const Vector3 corners[4], const std::string& sprite, Vector2 halfSize, Color color);
    // An axis-aligned rectangle on the z = 0 plane (the overlay's pixels).
    void AddRect(float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1, Color color, Vector4 shape);
    bool empty() const { return vertices_.empty(); }
    std::size_t quadCount() const { return vertices_.size() / 4; }

    // Draws what was added with `shaders` (their matrix set) and empties the batch. Returns the
    // number of draw calls made.
    int Flush(FlatShaders& shaders);
    void Clear() {
        vertices_.clear();
        runs_.clear();
    }

private:
    struct Run {
        int shape;
        std::size_t firstQuad, quads;
    };
    void GrowIndices(std::size_t quads);

    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t indexedQuads_ = 0;
    std::size_t vboBytes_ = 0;
};
