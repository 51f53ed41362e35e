#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/cloth/ClothSkinningCoefficient.hpp"

class Mesh;
class SoftBodySystem;

// A sheet of cloth simulated from the mesh of the MeshFilter on its object: one simulated vertex
// per mesh vertex, joined along the triangles' edges. Each vertex keeps within its coefficient's
// maxDistance of where the mesh, moved with the object, puts it. The mesh is read when the cloth
// is first used; from the first physics step the filter draws a copy that follows the simulation.
class Cloth : public Component {
public:
    Cloth() = default;
    Cloth(const Cloth& other);
    ~Cloth() override;

    float stretchingStiffness = 1;  // 0..1
    float bendingStiffness = 0;     // 0..1
    float damping = 0;              // 0..1
    bool useGravity = true;
    // How much of the object's own motion the cloth lags behind (0: carried along rigidly).
    float worldVelocityScale = 0.5f;
    float worldAccelerationScale = 1;
    Vector3 externalAcceleration;
    // Each step every free vertex gets an acceleration up to this size per axis, either way.
    Vector3 randomAcceleration;

    // The vertices as simulated, in this object's space.
    std::vector<Vector3> vertices() const;
    int vertexCount() const;
    // A copy of the per-vertex constraints, in vertex order.
    std::vector<ClothSkinningCoefficient> coefficients() const;
    // Replaces every constraint at once; an array of another length is refused.
    void SetCoefficients(std::vector<ClothSkinningCoefficient> values);

    // A flat mesh in the xy plane, centred on the origin: (columns + 1) × (rows + 1) vertices,
    // row by row from the bottom.
    static std::shared_ptr<Mesh> GridMesh(int columns, int rows, float width, float height);

    void Inspect(Inspector& in) override;
    void OnEnable() override;
    void OnDisable() override;

    // The system's side.
    SoftBodySystem* softBodySystem = nullptr;
    const std::vector<Vector3>& restVertices() const;
    const std::vector<ClothSkinningCoefficient>& coefficientsView() const;

private:
    void Load() const;

    mutable bool loaded_ = false;
    mutable std::vector<Vector3> rest_;
    mutable std::vector<ClothSkinningCoefficient> coefficients_;
};
