#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

class Mesh;

// The GPU copy of each mesh drawn: one vertex array with positions, normals and texture
// coordinates, and its indices. A mesh that code changed is sent again; one nobody draws for a
// while is freed.
class GlesMeshCache {
public:
    struct Entry {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::weak_ptr<Mesh> mesh;  // tells a freed mesh from a new one at the same address
        std::uint64_t signature = 0;
        long long lastUsed = 0;
    };

    GlesMeshCache() = default;
    ~GlesMeshCache();
    GlesMeshCache(const GlesMeshCache&) = delete;
    GlesMeshCache& operator=(const GlesMeshCache&) = delete;

    // None for an empty mesh.
    const Entry* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees what was not drawn for a few frames.
    void EndFrame();

private:
    static std::uint64_t Signature(const Mesh& mesh);
    static void Upload(Entry& entry, const Mesh& mesh);
    static void Free(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    long long frame_ = 0;
};
