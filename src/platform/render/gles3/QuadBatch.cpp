/*
 * Collects quads as vertices plus a list of runs, and draws them through one vertex array. Add is
 * where all quads enter; AddSprite and AddRect just work out corners and shape values for it.
 * Flush uploads the vertices, issues one call per run and empties the batch. Index data depends
 * only on the quad count, so it is kept between flushes and rebuilt when the batch outgrows it.
 * Construction, destruction and Flush need a current GL context.
 */
#include "platform/render/gles3/QuadBatch.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <initializer_list>

#include "platform/render/gles3/FlatShaders.hpp"

QuadBatch::QuadBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    // The attribute pointers below remember the buffer bound at this moment, so it must be bound
    // first. The index buffer's binding is stored in the vertex array too.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, shape)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Add(const Vector3 corners[4], const Vector2 uvs[4], Color color, Vector4 shape) {
    const int kind = static_cast<int>(shape.x + 0.5f);
    // Must come before the vertices are pushed, since quadCount() is then the index of this quad.
    // Disc, Disc, Solid, Disc gives three runs: merging the last one with the first would change
    // the drawing order.
    if (runs_.empty() || runs_.back().shape != kind) runs_.push_back({kind, quadCount(), 0});
    ++runs_.back().quads;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, color.r, color.g, color.b,
                             color.a, shape.x, shape.y, shape.z, shape.w});
}

void QuadBatch::AddSprite(const Vector3 corners[4], const std::string& sprite, Vector2 halfSize, Color color) {
    std::string name(sprite.size(), ' ');
    std::transform(sprite.begin(), sprite.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matches anywhere inside the name, and the disc words are tried first: "button_ring" is a
    // disc.
    auto has = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (name.find(w) != std::string::npos) return true;
        return false;
    };
    if (has({"circle", "disc", "dot", "knob", "ring"})) {
        const Vector2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        Add(corners, uvs, color, {Disc, 0, 0, 0});
    } else if (has({"round", "button", "panel"})) {
        const Vector2 h = halfSize;
        const Vector2 uvs[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        // The coordinates and the shape values share the corners' units. A half size of 25 by 20
        // gives a last value of 20 * 0.35 = 7.
        Add(corners, uvs, color, {RoundedRect, h.x, h.y, std::min(h.x, h.y) * 0.35f});
    } else {
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Add(corners, uvs, color, {Solid, 0, 0, 0});
    }
}

void QuadBatch::AddRect(float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1, Color color, Vector4 shape) {
    const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    Add(corners, uvs, color, shape);
}

void QuadBatch::GrowIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    // Doubling keeps rebuilds rare: 300 quads get room for 512.
    std::size_t capacity = indexedQuads_ ? indexedQuads_ : 256;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * 6);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from the first corner to the third, and both keep the
        // corners' winding.
        for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = capacity;
}

int QuadBatch::Flush(FlatShaders& shaders) {
    if (vertices_.empty()) return 0;
    const std::size_t quads = quadCount();
    glBindVertexArray(vao_);
    // The vertex array must already be bound, as this may bind and refill the index buffer that
    // belongs to it.
    GrowIndices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vboBytes_) {
        // Twice the need is reserved, so a batch that grows slowly does not reallocate at each
        // flush.
        vboBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    for (const Run& run : runs_) {
        shaders.Use(run.shape);
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    const int calls = static_cast<int>(runs_.size());
    Clear();
    return calls;
}
