#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/render/Mesh.hpp"

// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> sharedMesh() const { return mesh; }

    void Inspect(Inspector& in) override;
};
