/*
 * Hands out GPU buffers for meshes, sending the data on first request and again when its signature
 * changes. Get finds an entry by address, checks that it still belongs to the same mesh, and
 * stamps it with the current frame. EndFrame advances that frame count and drops stale entries, so
 * a pointer from Get should not be held past it. The GL context must be current throughout,
 * including in the destructor.
 */
#include "platform/render/gles3/GlesMeshCache.hpp"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

#include "platform/render/Mesh.hpp"

namespace {
// An entry last used at frame count 10 survives count 130 and is freed at 131.
constexpr long long kUnusedFrames = 120;

// An FNV-1a style step, xor and then multiply for each byte, so the order of the bytes matters as
// well as their values.
void Mix(std::uint64_t& h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

// The built-in shapes are shared and never change, so they need no checking.
bool IsSharedPrimitive(const Mesh& mesh) {
    // The kind alone is not enough, since another mesh object may carry a built-in kind; only the
    // shared object itself skips the content hash.
    return mesh.kind != PrimitiveType::Custom && Mesh::Primitive(mesh.kind).get() == &mesh;
}
}  // namespace

GlesMeshCache::~GlesMeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry);
}

std::uint64_t GlesMeshCache::Signature(const Mesh& mesh) {
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t counts[3] = {mesh.vertices.size(), mesh.normals.size(), mesh.indices.size()};
    // For shared primitives these counts are the whole signature. Other meshes have all their data
    // hashed on each Get, which is how edits made in place are noticed.
    Mix(h, counts, sizeof(counts));
    if (IsSharedPrimitive(mesh)) return h;
    Mix(h, mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3));
    Mix(h, mesh.normals.data(), mesh.normals.size() * sizeof(Vector3));
    Mix(h, mesh.uvs.data(), mesh.uvs.size() * sizeof(Vector2));
    Mix(h, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    return h;
}

void GlesMeshCache::Free(Entry& entry) {
    if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
    if (entry.ibo) glDeleteBuffers(1, &entry.ibo);
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    // Zero marks the entry as having no buffers, which is what Get and Upload test.
    entry.vao = entry.vbo = entry.ibo = 0;
}

void GlesMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
    }
    const std::size_t n = mesh.vertices.size();
    // Eight floats per vertex: position at 0, normal at 3, texture coordinates at 6, so vertex 2
    // starts at float 16. Missing texture coordinates stay 0 and missing normals point up.
    std::vector<float> data(n * 8, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &data[i * 8];
        v[0] = mesh.vertices[i].x, v[1] = mesh.vertices[i].y, v[2] = mesh.vertices[i].z;
        const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        v[3] = normal.x, v[4] = normal.y, v[5] = normal.z;
        if (i < mesh.uvs.size()) v[6] = mesh.uvs[i].x, v[7] = mesh.uvs[i].y;
    }
    // Indices past the vertices would read outside the buffer on some drivers.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // A triangle with one bad index is dropped whole, and leftover indices are ignored: 7 indices
    // give at most 2 triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n)
            indices.insert(indices.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);
    entry.indexCount = static_cast<int>(indices.size());
}

const GlesMeshCache::Entry* GlesMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    // Tested before the map lookup, which would otherwise create an entry for a null or empty
    // mesh.
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    Entry& entry = entries_[mesh.get()];
    const std::uint64_t signature = Signature(*mesh);
    const bool sameMesh = !entry.mesh.expired() && entry.mesh.lock() == mesh;
    if (!entry.vao || !sameMesh || entry.signature != signature) {
        Upload(entry, *mesh);
        entry.mesh = mesh;
        entry.signature = signature;
    }
    entry.lastUsed = frame_;
    // A mesh whose triangles were all dropped keeps its entry, so it is not uploaded again on each
    // call, but there is nothing to draw.
    return entry.indexCount > 0 ? &entry : nullptr;
}

void GlesMeshCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An expired mesh goes at once, without waiting for the frame limit.
        if (frame_ - it->second.lastUsed > kUnusedFrames || it->second.mesh.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
