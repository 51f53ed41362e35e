/*
 * Builds each shape by appending vertices and then joining them by index. A triangle's vertices
 * must already have their normals, because AddTriangle reads them to choose the winding. Build
 * starts from an empty mesh, which the builders rely on when they compute indices from 0, and
 * takes the bounds last, when the vertices are complete.
 */
#include "platform/render/PrimitiveMeshes.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/math/Mathf.hpp"
#include "platform/services/Assert.hpp"

namespace {
constexpr int kSegments = 16;  // around the y axis: round enough at the size parts are seen
constexpr int kRings = 12;     // pole to pole

// Grows the three lists together, which keeps normals and uvs at one per vertex, and returns the
// new vertex's index for use in triangles.
std::uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Orders the corners so the face points along the vertex normals, which makes the winding rule
// hold without working out each shape's orientation by hand.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // For corners (0,0,0), (1,0,0), (0,0,1) with normals up, face is (0,-1,0) and outward (0,3,0);
    // the dot product is -3, so b and c trade places.
    const Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    const Vector3 outward = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must run around the edge in order, either way round, since a to c is the diagonal
// that both triangles share.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

void BuildBox(Mesh& m) {
    const Vector3 normals[] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                               Vector3::down(),  Vector3::forward(), Vector3::back()};
    // Each face gets four vertices of its own, 24 in all, so that neighbouring faces keep separate
    // normals and the edges stay sharp.
    for (Vector3 n : normals) {
        // u must not be parallel to n, or their cross product would be zero and the face would
        // collapse to a line; the top and bottom therefore use right instead of up.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 c = n * 0.5f;
        // For the right face u is (0,1,0) and v is (0,0,1), so this corner is (0.5,-0.5,-0.5) and
        // the opposite one (0.5,0.5,0.5).
        const std::uint32_t a = AddVertex(m, c + (-u - v) * 0.5f, n, {0, 0});
        const std::uint32_t b = AddVertex(m, c + (u - v) * 0.5f, n, {1, 0});
        const std::uint32_t cc = AddVertex(m, c + (u + v) * 0.5f, n, {1, 1});
        const std::uint32_t d = AddVertex(m, c + (-u + v) * 0.5f, n, {0, 1});
        AddQuad(m, a, b, cc, d);
    }
}

// Rows of rings from the top down, each at polar angle theta, lifted by its own height offset;
// the capsule repeats the equator with two offsets so that its straight part is a strip too.
void BuildRoundRows(Mesh& m, const std::vector<std::pair<float, float>>& rows, float radius) {
    // The extra column repeats the first one's position with texture coordinate 1 instead of 0;
    // sharing the vertices would run the whole texture backwards across the last strip.
    const int columns = kSegments + 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float theta = rows[i].first;
        for (int j = 0; j < columns; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            // Runs from 1 on the first row to 0 on the last, and needs at least two rows to avoid
            // dividing by zero.
            const Vector2 uv(static_cast<float>(j) / kSegments,
                             1.0f - static_cast<float>(i) / static_cast<float>(rows.size() - 1));
            AddVertex(m, n * radius + Vector3(0, rows[i].second, 0), n, uv);
        }
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (int j = 0; j < kSegments; ++j) {
            // Vertices lie row by row, 17 to a row, so row 1, column 2 is index 19.
            const auto at = [&](std::size_t r, int c) { return static_cast<std::uint32_t>(r * columns + c); };
            // At a pole a whole row falls on practically one point, so one triangle of each quad
            // there has next to no area.
            AddQuad(m, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
}

void BuildSphere(Mesh& m) {
    std::vector<std::pair<float, float>> rows;
    for (int i = 0; i <= kRings; ++i) rows.emplace_back(Mathf::PI * static_cast<float>(i) / kRings, 0.0f);
    BuildRoundRows(m, rows, 0.5f);
}

void BuildCapsule(Mesh& m) {
    std::vector<std::pair<float, float>> rows;
    // Both loops include the equator, i = 6, once lifted by 0.5 and once lowered by 0.5. The strip
    // between those two rows is the straight side, and the poles end up at y = 1 and y = -1.
    for (int i = 0; i <= kRings / 2; ++i) rows.emplace_back(Mathf::PI * static_cast<float>(i) / kRings, 0.5f);
    for (int i = kRings / 2; i <= kRings; ++i) rows.emplace_back(Mathf::PI * static_cast<float>(i) / kRings, -0.5f);
    BuildRoundRows(m, rows, 0.5f);
}

void BuildCylinder(Mesh& m) {
    for (int j = 0; j <= kSegments; ++j) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
        const Vector3 n(std::cos(phi), 0, std::sin(phi));
        const float u = static_cast<float>(j) / kSegments;
        AddVertex(m, n * 0.5f + Vector3(0, 1, 0), n, {u, 1});
        AddVertex(m, n * 0.5f + Vector3(0, -1, 0), n, {u, 0});
    }
    for (int j = 0; j < kSegments; ++j) {
        // Side vertices alternate top and bottom, so column 3 has its top at 6 and bottom at 7,
        // and its quad joins 6, 8, 9 and 7.
        const auto top = static_cast<std::uint32_t>(2 * j);
        AddQuad(m, top, top + 2, top + 3, top + 1);
    }
    // The caps repeat the rim with normals along y; reusing the side's vertices would shade the
    // sharp rim as if it were rounded.
    for (float side : {1.0f, -1.0f}) {
        const Vector3 n(0, side, 0);
        const std::uint32_t centre = AddVertex(m, Vector3(0, side, 0), n, {0.5f, 0.5f});
        // The rim follows its centre directly and repeats its first point at the end, so j + 1
        // needs no wrapping.
        const std::uint32_t first = centre + 1;
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
            const Vector3 p(std::cos(phi) * 0.5f, side, std::sin(phi) * 0.5f);
            AddVertex(m, p, n, {p.x + 0.5f, p.z + 0.5f});
        }
        for (int j = 0; j < kSegments; ++j)
            AddTriangle(m, centre, first + static_cast<std::uint32_t>(j), first + static_cast<std::uint32_t>(j + 1));
    }
}

void BuildPlane(Mesh& m) {
    constexpr int kCells = 10;
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) {
            // Ten cells of one unit need 11 points a side, from -5 to 5, giving 121 vertices and
            // 200 triangles.
            const float x = -5.0f + static_cast<float>(j), z = -5.0f + static_cast<float>(i);
            AddVertex(m, {x, 0, z}, Vector3::up(), {x / 10.0f + 0.5f, z / 10.0f + 0.5f});
        }
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * (kCells + 1) + c); };
            AddQuad(m, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        }
}

void BuildQuad(Mesh& m) {
    const Vector3 n = Vector3::back();
    const std::uint32_t a = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    const std::uint32_t b = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    const std::uint32_t c = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    const std::uint32_t d = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddQuad(m, a, b, c, d);
}
}  // namespace

Mesh PrimitiveMeshes::Build(PrimitiveType type) {
    Mesh m(PrimitiveTypeName(type), type);
    switch (type) {
        case PrimitiveType::Box: BuildBox(m); break;
        case PrimitiveType::Sphere: BuildSphere(m); break;
        case PrimitiveType::Cylinder: BuildCylinder(m); break;
        case PrimitiveType::Capsule: BuildCapsule(m); break;
        case PrimitiveType::Plane: BuildPlane(m); break;
        case PrimitiveType::Quad: BuildQuad(m); break;
        case PrimitiveType::Custom: break;
    }
    m.RecalculateBounds();
    return m;
}
