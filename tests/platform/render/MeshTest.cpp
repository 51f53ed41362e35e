/*
 * Checks the built-in shapes as raw geometry and then as components on an object. One
 * parameterised test walks the triangles of each listed shape to verify size, centring and
 * winding. The others check that a primitive mesh is one shared instance, that a copy can be
 * edited without touching it, and that AddMesh sets up filter, renderer and material and can be
 * repeated on the same object.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct ShapeCase {
    PrimitiveType type;
    Vector3 size;
    bool closed;  // faces point away from the centre; open shapes face `facing`
    Vector3 facing;
};
}  // namespace

class PrimitiveShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShape, SizeAndOutwardWinding) {
    const ShapeCase c = GetParam();
    auto mesh = Mesh::Primitive(c.type);
    ASSERT_GT(mesh->triangleCount(), 0);
    EXPECT_EQ(mesh->kind, c.type);
    // Sizes and centre are compared exactly, without a tolerance. The winding check below relies
    // on the centre being the origin.
    EXPECT_EQ(mesh->bounds().size(), c.size);
    EXPECT_EQ(mesh->bounds().center, Vector3::zero());
    // Normals and uvs run parallel to the vertices, one entry each, so a single index serves all
    // three arrays.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vector3 a = mesh->vertices[mesh->indices[i]];
        const Vector3 b = mesh->vertices[mesh->indices[i + 1]];
        const Vector3 d = mesh->vertices[mesh->indices[i + 2]];
        // The corner order decides which way this points: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0),
        // so that triangle faces up. Swapping two corners would turn it over.
        const Vector3 face = Vector3::Cross(b - a, d - a);
        if (face.sqrMagnitude() < 1e-12f) continue;  // collapsed triangles at the poles
        // In a closed shape around the origin, the triangle's midpoint serves as the outward
        // direction. That fails for flat shapes: a plane's midpoints have y 0, so their dot
        // product with an upward face would be 0, hence the given `facing`.
        const Vector3 out = c.closed ? (a + b + d) / 3.0f : c.facing;
        ASSERT_GT(Vector3::Dot(face, out), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(Mesh, PrimitiveShape,
                         ::testing::Values(ShapeCase{PrimitiveType::Box, {1, 1, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Sphere, {1, 1, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Cylinder, {1, 2, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Capsule, {1, 2, 1}, true, {}},
                                           ShapeCase{PrimitiveType::Plane, {10, 0, 10}, false, Vector3::up()},
                                           ShapeCase{PrimitiveType::Quad, {1, 1, 0}, false, Vector3::back()}));

TEST(Mesh, PrimitivesAreSharedAndCopiesAreNot) {
    // Compares the handles, not the contents: both calls must return the very same mesh.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box), Mesh::Primitive(PrimitiveType::Box));
    auto copy = Mesh::CopyOfPrimitive(PrimitiveType::Box);
    // If the copy shared its data, this would empty the box for every other user of it.
    copy->vertices.clear();
    EXPECT_FALSE(Mesh::Primitive(PrimitiveType::Box)->vertices.empty());
}

TEST(Primitives, AddMeshMakesADrawableShapeWithWorldBounds) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetPosition({2, 1, 0});
    lamp->transform()->SetLocalScale({2, 1, 4});
    MeshRenderer* r = Primitives::AddMesh(lamp, PrimitiveType::Box, Color::yellow());

    ASSERT_NE(lamp->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(r->mesh(), Mesh::Primitive(PrimitiveType::Box));
    EXPECT_EQ(r->sharedMaterial()->color(), Color::yellow());
    // Bounds are in world space: the unit box scaled by (2, 1, 4) has that size, and its centre
    // moves to the lamp's position.
    EXPECT_EQ(r->bounds().center, Vector3(2, 1, 0));
    EXPECT_EQ(r->bounds().size(), Vector3(2, 1, 4));

    // Adding again reuses the components instead of stacking them.
    Primitives::AddMesh(lamp, PrimitiveType::Sphere);
    EXPECT_EQ(lamp->GetComponents<MeshRenderer>().size(), 1u);
    // Read through the renderer from the first call, which shows that it was kept and now draws
    // the new shape.
    EXPECT_EQ(r->mesh()->kind, PrimitiveType::Sphere);
}
