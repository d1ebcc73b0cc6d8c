#pragma once
// An OpenGL-style 4x4 matrix: sixteen floats in column-major order, the element in row i and
// column j at m[j * 4 + i], so m goes unchanged to glLoadMatrixf and from glGetFloatv.

#include <type_traits>

#include "geometry/vector3.h"

struct Matrix4 {
    float m[16];

    // The identity.
    Matrix4();

    // Writes the rows of the upper-left 3x3 block; the translation column and the bottom row
    // stay as they were, so on an identity start transformPoint becomes a pure 3x3 product.
    void setRows(Vector3 row0, Vector3 row1, Vector3 row2);
    // One reciprocal, then sixteen multiplications.
    Matrix4& operator/=(float d);
    // The general 4x4 inverse through the adjugate; projective rows, scale and shear included.
    // A singular matrix yields non-finite elements.
    Matrix4 inverse() const;
};

static_assert(sizeof(Matrix4) == 16 * sizeof(float), "Matrix4 must be exactly sixteen floats");
static_assert(std::is_standard_layout_v<Matrix4> && std::is_trivially_copyable_v<Matrix4>,
              "Matrix4 is handed to OpenGL by address");

// The matrix applied to the point (x, y, z, 1); the bottom row is ignored and nothing is
// divided by w.
Vector3 transformPoint(const Matrix4& matrix, Vector3 v);
