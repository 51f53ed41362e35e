/*
 * Hands out the built-in shapes and derives bounds and normals from the vertex and index lists.
 * Editing those lists updates neither, so code that changes them calls the Recalculate methods
 * afterwards.
 */
#include "platform/render/Mesh.hpp"

#include <array>

#include "platform/render/PrimitiveMeshes.hpp"

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Must return before the array lookup: Custom is enumerator 6, one past the six slots.
    if (type == PrimitiveType::Custom) return std::make_shared<Mesh>("Custom");
    // Built on first use; the shapes are the same for every engine, so they are process-wide.
    static std::array<std::shared_ptr<Mesh>, 6> shared;
    auto& slot = shared[static_cast<std::size_t>(type)];
    if (!slot) slot = std::make_shared<Mesh>(PrimitiveMeshes::Build(type));
    return slot;
}

std::shared_ptr<Mesh> Mesh::CopyOfPrimitive(PrimitiveType type) { return std::make_shared<Mesh>(*Primitive(type)); }

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    // Leftover indices that do not fill a triangle are ignored: with 7 indices, two triangles are
    // read.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalized, the cross product is twice the triangle's area long, so larger faces
        // pull harder on a shared vertex's normal.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = n.normalized();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
    bounds_ = Bounds();
}
