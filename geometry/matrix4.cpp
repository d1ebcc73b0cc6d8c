/*
 * Builds, scales and inverts 4x4 matrices and applies them to points. Neighbours in a row lie four
 * apart in m, which setRows, inverse and transformPoint index by hand. The inverse gathers
 * unscaled cofactors first and divides by the determinant last.
 */
#include "geometry/matrix4.h"

// Camera::viewMatrix relies on this start, since setRows leaves the zero translation and the 0, 0,
// 0, 1 bottom row in place.
Matrix4::Matrix4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

void Matrix4::setRows(Vector3 row0, Vector3 row1, Vector3 row2) {
    m[0] = row0.x;
    m[4] = row0.y;
    m[8] = row0.z;
    m[1] = row1.x;
    m[5] = row1.y;
    m[9] = row1.z;
    m[2] = row2.x;
    m[6] = row2.y;
    m[10] = row2.z;
}

Matrix4& Matrix4::operator/=(float d) {
    // A zero d makes r infinite, and zero elements then become NaN.
    const float r = 1.0f / d;
    for (float& element : m) {
        element *= r;
    }
    return *this;
}

Matrix4 Matrix4::inverse() const {
    // a(row, column) of the source; the cofactors come from the 2x2 minors of rows 0-1 (s*)
    // and rows 2-3 (c*), each minor shared by four cofactors.
    auto a = [this](int row, int column) { return m[column * 4 + row]; };
    // s0 to s5 take the column pairs 01, 02, 03, 12, 13 and 23; c0 to c5 take the same pairs.
    const float s0 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    const float s1 = a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0);
    const float s2 = a(0, 0) * a(1, 3) - a(0, 3) * a(1, 0);
    const float s3 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    const float s4 = a(0, 1) * a(1, 3) - a(0, 3) * a(1, 1);
    const float s5 = a(0, 2) * a(1, 3) - a(0, 3) * a(1, 2);
    const float c0 = a(2, 0) * a(3, 1) - a(2, 1) * a(3, 0);
    const float c1 = a(2, 0) * a(3, 2) - a(2, 2) * a(3, 0);
    const float c2 = a(2, 0) * a(3, 3) - a(2, 3) * a(3, 0);
    const float c3 = a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1);
    const float c4 = a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1);
    const float c5 = a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2);

    Matrix4 result;
    auto set = [&result](int row, int column, float value) { result.m[column * 4 + row] = value; };
    set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
    set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
    set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
    set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
    set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
    set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
    set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
    set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
    set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
    set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
    set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
    set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
    set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
    set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
    set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
    set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);

    // Each upper minor meets the lower minor of the other two columns, so the indices add up to 5.
    // For a diagonal of 2, 2, 2, 1, s0 is 4 and c5 is 2: the determinant is 8 and the first
    // element becomes 4 / 8 = 0.5.
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    result /= determinant;
    return result;
}

Vector3 transformPoint(const Matrix4& matrix, Vector3 v) {
    const float* m = matrix.m;
    // An identity with m[12] = 5 takes (1, 2, 3) to (6, 2, 3).
    return Vector3(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
                   m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                   m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
}
