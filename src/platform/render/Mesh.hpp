#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/PrimitiveType.hpp"

// Triangle geometry in local space. A shared asset: renderers hold it by shared_ptr, and the
// built-in shapes are single instances that nobody may modify.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName, PrimitiveType meshKind = PrimitiveType::Custom)
        : name(std::move(meshName)), kind(meshKind) {}

    // The shared instance of a built-in shape (leave it unmodified: every user sees it).
    // `Custom` is not a shape and gives an empty mesh of its own.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    // A modifiable copy of a built-in shape, for code that bends one.
    static std::shared_ptr<Mesh> CopyOfPrimitive(PrimitiveType type);

    std::string name;
    PrimitiveType kind = PrimitiveType::Custom;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex, or empty
    std::vector<Vector2> uvs;      // one per vertex, or empty
    // Three per triangle, ordered so that (b − a) × (c − a) points out of the surface.
    std::vector<std::uint32_t> indices;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Local-space box around the vertices; kept by RecalculateBounds.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

private:
    Bounds bounds_;
};
