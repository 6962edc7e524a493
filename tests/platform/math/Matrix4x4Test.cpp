/*
 * Checks how a 4x4 matrix is composed from position, rotation and scale, inverted, multiplied and
 * used as a projection. A shared table of transforms feeds the TRS and inverse tests, which
 * compare the matrix with the same steps done through Quaternion and Vector3, or with the
 * identity. The product and projection tests use fixed inputs whose results can be worked out by
 * hand.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace engine {
namespace {

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// No scale component may be zero here, because the inverse test runs over the same table and such
// a matrix has no inverse. A negative one is fine: the last row mirrors the x axis.
const TrsCase kTrs[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {30, -60, 15}, {2, 0.5f, 3}},
    {{100, -200, 50}, {89, 10, 170}, {0.1f, 0.1f, 0.1f}},
    {{0, 1, 0}, {0, 0, 0}, {-1, 1, 1}},
};

::testing::AssertionResult MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > tolerance)
                return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is " << a(r, c)
                                                     << ", expected " << b(r, c);
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
    for (const TrsCase& c : kTrs) {
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        for (Vector3 p : points) {
            Vector3 expected = q * Vector3::Scale(p, c.scale) + c.position;
            EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4(p), expected, 1e-3f)) << "point " << p;
            EXPECT_TRUE(VectorNear(m.MultiplyPoint(p), expected, 1e-3f)) << "point " << p;
            // A vector is a direction, so the position is left out of the expected value while
            // rotation and scale still apply.
            EXPECT_TRUE(VectorNear(m.MultiplyVector(p), q * Vector3::Scale(p, c.scale), 1e-3f)) << "vector " << p;
        }
    }
}

TEST(Matrix4x4, InverseUndoesTrs) {
    for (const TrsCase& c : kTrs) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(MatrixNear(m * inv, Matrix4x4::identity(), 5e-4f));
        EXPECT_TRUE(MatrixNear(inv * m, Matrix4x4::identity(), 5e-4f));
        Vector3 p{0.25f, -1.5f, 4};
        EXPECT_TRUE(VectorNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
    }
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    // By hand: the child turns p to (0, 0.707, 0.707) and moves it to (0, 0.707, 1.707). The
    // parent doubles that, turns z onto x and adds 10, giving about (13.414, 1.414, 0).
    Matrix4x4 parent = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    Matrix4x4 child = Matrix4x4::TRS({0, 0, 1}, Quaternion::Euler(45, 0, 0), {1, 1, 1});
    Vector3 p{0, 1, 0};
    EXPECT_TRUE(VectorNear((parent * child).MultiplyPoint3x4(p), parent.MultiplyPoint3x4(child.MultiplyPoint3x4(p)),
                           1e-4f));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToTheClipRange) {
    Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000);
    // The view looks along negative z, so the near plane lies at z = -0.3.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1.0f, 1e-3f);
    // A point on the top edge of the view at distance 1 reaches y = 1.
    float top = std::tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(p.MultiplyPoint({0, top, -1}).y, 1.0f, 1e-4f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheClipCube) {
    Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
    EXPECT_TRUE(VectorNear(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0}, 1e-5f));
    EXPECT_TRUE(VectorNear(o.MultiplyPoint({800, 600, 0}), {1, 1, 0}, 1e-5f));
}

}  // namespace
}  // namespace engine
