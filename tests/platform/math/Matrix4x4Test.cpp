/*
 * Checks the 4x4 matrix builders, products and inverses against the equivalent vector and
 * quaternion maths. Points go through the matrix with translation, vectors without it, and
 * projection also needs the divide by w. Comparisons on transformed points use a per-component
 * tolerance.
 */
#include "platform/math/Matrix4x4.hpp"

#include <gtest/gtest.h>

namespace {

// Streams both vectors on failure, so one bad component still shows the whole result.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

TEST(Matrix4x4, StorageIsColumnMajorForUpload) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3::one());
    // Element (row, column) sits at index column * 4 + row, so the translation in column 3 fills
    // 12 to 14.
    EXPECT_EQ(m.data()[12], 1);
    EXPECT_EQ(m.data()[13], 2);
    EXPECT_EQ(m.data()[14], 3);
    EXPECT_EQ(m(0, 3), 1);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    m.SetColumn(0, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m(2, 0), 7);
    // Element (2, 0) moves to (0, 2); the value 7 is the third entry of the column set above.
    EXPECT_EQ(m.transpose()(0, 2), 7);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    Quaternion rot = Quaternion::Euler(10, 70, -30);
    Vector3 pos(1, -2, 5), scale(2, 3, 0.5f), p(0.3f, 1, -4);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    ExpectNear(m.MultiplyPoint3x4(p), rot * Vector3::Scale(scale, p) + pos);
    // For a TRS matrix w stays 1, so the divide in MultiplyPoint changes nothing and both calls
    // agree.
    ExpectNear(m.MultiplyPoint(p), rot * Vector3::Scale(scale, p) + pos);
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(scale, p));
    Vector4 h = m * Vector4(p, 1);
    ExpectNear(h.xyz(), m.MultiplyPoint3x4(p));

    Matrix4x4 other = Matrix4x4::TRS(Vector3(0, 1, 0), Quaternion::Euler(0, 0, 45), Vector3::one());
    // The right-hand matrix acts first, so a parent goes on the left of its child.
    ExpectNear((other * m).MultiplyPoint(p), other.MultiplyPoint(m.MultiplyPoint(p)));
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS(Vector3(1, -2, 5), Quaternion::Euler(10, 70, -30), Vector3(2, 3, 0.5f)),
        Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
        Matrix4x4::LookAt(Vector3(0, 5, -10), Vector3::zero(), Vector3::up()),
    };
    for (const Matrix4x4& m : cases) {
        EXPECT_EQ(m.inverse() * m, Matrix4x4::identity()) << m;
        EXPECT_EQ(m * m.inverse(), Matrix4x4::identity()) << m;
    }
    // A zero scale on y flattens space and cannot be undone; the inverse is then the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumAndInverseRoundTrips) {
    Matrix4x4 proj = Matrix4x4::Perspective(90, 2, 1, 100);
    // OpenGL convention: the camera looks down −Z; near → −1, far → +1.
    EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, 0, -1)).z, -1, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, 0, -100)).z, 1, 1e-4f);
    // fov 90: at depth 1 the top edge is y = 1; aspect 2: the right edge is x = 2.
    ExpectNear(proj.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));

    Matrix4x4 inv = proj.inverse();
    const Vector3 points[] = {{0.5f, -0.3f, -5}, {-10, 20, -60}, {0, 0, -1}};
    // The tolerance is looser because depth is squeezed towards +1 far from the camera, which
    // magnifies rounding on the way back.
    for (Vector3 p : points) ExpectNear(inv.MultiplyPoint(proj.MultiplyPoint(p)), p, 1e-3f);
}

TEST(Matrix4x4, LookAtPlacesPlusZTowardsTheTarget) {
    // The result places an object at the eye point, with its +Z towards the target; it is not a
    // world-to-camera view matrix.
    Matrix4x4 m = Matrix4x4::LookAt(Vector3(0, 0, -10), Vector3(10, 0, -10), Vector3::up());
    ExpectNear(m.MultiplyVector(Vector3::forward()), Vector3::right());
    ExpectNear(m.GetPosition(), Vector3(0, 0, -10));
}

}  // namespace
