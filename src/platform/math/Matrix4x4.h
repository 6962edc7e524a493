#pragma once

#include "platform/math/Quaternion.h"

namespace engine {

// Column-major 4x4 matrix: m[column * 4 + row].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Perspective projection (vertical field of view in degrees) to OpenGL clip space.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    // Full projective transform of a point.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (no divide by w).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
};

}  // namespace engine
