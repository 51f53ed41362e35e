#pragma once
#include <memory>

#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object. The filter is the one place a mesh is
// kept; SetMesh adds a filter when there is none yet.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh() const;
    void SetMesh(std::shared_ptr<Mesh> mesh);
    MeshFilter* filter() const;

protected:
    Bounds LocalBounds() const override;
};
