/*
 * Finds its mesh through the object's MeshFilter on each call, caching nothing, so a mesh replaced
 * there is seen at once.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshFilter.hpp"

// Off an object there is nothing to search, so mesh() and LocalBounds() fall back to null and an
// empty box.
MeshFilter* MeshRenderer::filter() const { return gameObject() ? GetComponent<MeshFilter>() : nullptr; }

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    MeshFilter* f = filter();
    return f ? f->mesh : nullptr;
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> newMesh) {
    VL_ASSERT(gameObject() != nullptr, "SetMesh needs the renderer on an object");
    MeshFilter* f = filter();
    if (!f) f = gameObject()->AddComponent<MeshFilter>();
    f->mesh = std::move(newMesh);
}

Bounds MeshRenderer::LocalBounds() const {
    auto m = mesh();
    return m ? m->bounds() : Bounds();
}
