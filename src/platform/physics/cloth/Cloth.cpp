/*
 * Holds a cloth's settings, rest shape and per-vertex limits, and hands them to the soft body
 * system that simulates it. The rest shape is read from the mesh by Load on first use, so each
 * accessor that needs it calls Load first. Enabling registers the cloth with the system;
 * vertices() then returns simulated positions once a body exists and the rest shape until then.
 */
#include "platform/physics/cloth/Cloth.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/physics/cloth/SoftBodySystem.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/services/Debug.hpp"

// Takes over the loaded rest shape as well as the settings. The simulation swaps the filter's mesh
// for a deformed copy, and reading that again would make the deformed shape the rest shape. The
// copy is not registered until its own OnEnable.
Cloth::Cloth(const Cloth& other)
    : Component(other),
      stretchingStiffness(other.stretchingStiffness),
      bendingStiffness(other.bendingStiffness),
      damping(other.damping),
      useGravity(other.useGravity),
      worldVelocityScale(other.worldVelocityScale),
      worldAccelerationScale(other.worldAccelerationScale),
      externalAcceleration(other.externalAcceleration),
      randomAcceleration(other.randomAcceleration),
      loaded_(other.loaded_),
      rest_(other.rest_),
      coefficients_(other.coefficients_) {}

Cloth::~Cloth() {
    if (softBodySystem) softBodySystem->Remove(this);
}

void Cloth::OnEnable() {
    if (SoftBodySystem* system = SoftBodySystem::Find()) system->Add(this);
}

void Cloth::OnDisable() {
    if (softBodySystem) softBodySystem->Remove(this);
}

void Cloth::Load() const {
    if (loaded_) return;
    // Set before the lookup, so a cloth without a mesh logs the error once and stays empty.
    loaded_ = true;
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) {
        Debug::LogError("Cloth on " + gameObject()->name + " has no mesh to simulate");
        return;
    }
    rest_ = filter->mesh->vertices;
    coefficients_.assign(rest_.size(), ClothSkinningCoefficient{});
}

const std::vector<Vector3>& Cloth::restVertices() const {
    Load();
    return rest_;
}

const std::vector<ClothSkinningCoefficient>& Cloth::coefficientsView() const {
    Load();
    return coefficients_;
}

std::vector<Vector3> Cloth::vertices() const {
    std::vector<Vector3> out;
    if (softBodySystem && softBodySystem->LocalVertices(this, out)) return out;
    return restVertices();
}

int Cloth::vertexCount() const { return static_cast<int>(restVertices().size()); }

std::vector<ClothSkinningCoefficient> Cloth::coefficients() const { return coefficientsView(); }

void Cloth::SetCoefficients(std::vector<ClothSkinningCoefficient> values) {
    Load();
    // The simulation indexes coefficients by vertex number without a check, so both arrays must
    // keep the same length.
    if (values.size() != coefficients_.size()) {
        Debug::LogError("Cloth on " + gameObject()->name + " has " + std::to_string(coefficients_.size()) +
                        " vertices, not " + std::to_string(values.size()) + "; constraints left as they were");
        return;
    }
    coefficients_ = std::move(values);
}

std::shared_ptr<Mesh> Cloth::GridMesh(int columns, int rows, float width, float height) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    auto mesh = std::make_shared<Mesh>("ClothGrid");
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            // With 2 columns and width 4, x runs -2, 0, 2.
            mesh->vertices.emplace_back((u - 0.5f) * width, (v - 0.5f) * height, 0.0f);
            mesh->uvs.emplace_back(u, v);
        }
    // A row holds columns + 1 vertices: with 2 columns, at(1, 1) is 1 * 3 + 1 = 4.
    const auto at = [columns](int c, int r) { return static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Both triangles of a cell share the diagonal from (c, r) to (c + 1, r + 1) and, for
            // positive sizes, wind counter-clockwise seen from +z, so their normals agree.
            mesh->indices.insert(mesh->indices.end(), {at(c, r), at(c + 1, r), at(c + 1, r + 1)});
            mesh->indices.insert(mesh->indices.end(), {at(c, r), at(c + 1, r + 1), at(c, r + 1)});
        }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void Cloth::Inspect(Inspector& in) {
    in.Field("stretchingStiffness", stretchingStiffness);
    in.Field("bendingStiffness", bendingStiffness);
    in.Field("damping", damping);
    in.Field("useGravity", useGravity);
    in.Field("worldVelocityScale", worldVelocityScale);
    in.Field("worldAccelerationScale", worldAccelerationScale);
    in.Field("externalAcceleration", externalAcceleration);
    in.Field("randomAcceleration", randomAcceleration);
}
