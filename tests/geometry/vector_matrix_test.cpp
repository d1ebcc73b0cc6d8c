/*
 * Pins down the vector and matrix arithmetic with hand-worked values, then checks the inverse by
 * multiplying it back. Matrices are column-major: the element at a row and column is m[column * 4
 * + row], so a translation sits in m[12] to m[14]. The local helpers follow that layout, building
 * matrices from readable rows and forming products without the code under test. Each test makes
 * its own values, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <random>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"
#include "tests/support/vector_checks.h"

namespace {
constexpr float near = 1e-6f;

// The diagonal of a 4 x 4 array lies at 0, 5, 10 and 15, the multiples of 5, in row-major and
// column-major order alike. A tolerance of 0 demands exact values, though -0 still passes as 0.
void expectIdentity(const Matrix4& matrix, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(matrix.m[i], i % 5 == 0 ? 1.0f : 0.0f, tolerance) << "element " << i;
    }
}

Matrix4 product(const Matrix4& a, const Matrix4& b) {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Row of a times column of b. The product of two floats is exact in double, so the
                // check adds next to no rounding of its own before the single conversion to float
                // below.
                sum += double(a.m[k * 4 + row]) * b.m[column * 4 + k];
            }
            result.m[column * 4 + row] = float(sum);
        }
    }
    return result;
}

Matrix4 fromRows(const float (&rows)[4][4]) {
    Matrix4 matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Transposes from reading order to storage order: rows[0][3], the x translation, lands
            // in m[12].
            matrix.m[column * 4 + row] = rows[row][column];
        }
    }
    return matrix;
}
}  // namespace

TEST(Vector3, ArithmeticIsComponentWise) {
    const Vector3 v(1, 2, 3);
    expectVector(v - Vector3(0.5f, 4, -1), Vector3(0.5f, -2, 4), near);
    expectVector(v + 0.5f, Vector3(1.5f, 2.5f, 3.5f), near);
    expectVector(v * 0.5f, Vector3(0.5f, 1, 1.5f), near);
    Vector3 sum = v;
    sum += Vector3(1, -2, 0.25f);
    expectVector(sum, Vector3(2, 0, 3.25f), near);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).length(), 3.0f);
}

TEST(Vector3, NormalizeKeepsZeroAndDividesAnyOtherLength) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The short inputs catch a normalize that takes small lengths for zero: the last has length
    // 2e-5 and must still come out as a full unit. {3, 0, 4} has length 5, hence 0.6 and 0.8.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, 0, 0.001f}, {0, 0, 1}},
        {{-2e-5f, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 v = c.input;
        v.normalize();
        expectVector(v, c.expected, near);
    }
}

TEST(Vector3, RotationsAreRightHandedWhateverTheAxisLength) {
    struct Case {
        Vector3 input;
        float degrees;
        Vector3 axis;
        Vector3 expected;
    };
    // Right-handed about y means x turns to -z and z to x. In the last row cos is 0.7071 and sin
    // is -0.7071, so x becomes 2 * 0.7071 + 1 * 0.7071 = 2.1213 and z becomes 2 * 0.7071 - 1 *
    // 0.7071 = 0.7071.
    const Case cases[] = {
        {{1, 0, 0}, 90, {0, 1, 0}, {0, 0, -1}},
        {{0, 0, 1}, 90, {0, 1, 0}, {1, 0, 0}},
        {{1, 0, 0}, 90, {0, 2, 0}, {0, 0, -1}},
        {{1, 0, 0}, 90, {0, 0.001f, 0}, {0, 0, -1}},
        {{0, 1, 0}, 90, {3, 0, 0}, {0, 0, 1}},
        {{1, 0, 0}, 90, {0, 0, 1}, {0, 1, 0}},
        // A third of a turn about the diagonal cycles the axes.
        {{1, 0, 0}, 120, {1, 1, 1}, {0, 1, 0}},
        {{0, 1, 0}, 120, {2, 2, 2}, {0, 0, 1}},
        {{2, 5, -1}, -45, {0, 1, 0}, {2.1213203f, 5, 0.7071068f}},
    };
    for (const Case& c : cases) {
        Vector3 v = c.input;
        v.rotateAroundAxis(c.degrees, c.axis);
        expectVector(v, c.expected, 2e-6f);
        // rotateY must agree wherever the axis points along +y, whatever its length. About -y the
        // same angle turns the other way, so such a row must stay out of this branch.
        if (c.axis.x == 0 && c.axis.z == 0 && c.axis.y > 0) {
            Vector3 turned = c.input;
            turned.rotateY(c.degrees);
            expectVector(turned, c.expected, 2e-6f);
        }
    }
}

TEST(Matrix4, IdentityAndSetRowsLeaveTranslationAndBottomRow) {
    expectIdentity(Matrix4(), 0.0f);

    Matrix4 basis;
    basis.setRows(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
    // In storage order, so the first row (1, 2, 3) shows up at 0, 4 and 8.
    const float expected[16] = {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(basis.m[i], expected[i]) << "element " << i;
    }
    // Each row dotted with the point, nothing added.
    expectVector(transformPoint(basis, Vector3(1, 0, -1)), Vector3(-2, -2, -2), near);

    Matrix4 moved;
    // Set before setRows, so that a setRows which also wrote the last column would be noticed.
    moved.m[12] = 10;
    moved.m[13] = 20;
    moved.m[14] = 30;
    moved.setRows(Vector3(0, 1, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1));
    EXPECT_EQ(moved.m[12], 10);
    EXPECT_EQ(moved.m[13], 20);
    EXPECT_EQ(moved.m[14], 30);
    EXPECT_EQ(moved.m[15], 1);
}

TEST(Matrix4, TransformPointIgnoresTheBottomRow) {
    // With a bottom row of 5, 6, 7, 8 the point (1, 1, 1) would get w = 26. The expected (3, 5, 7)
    // is 2 + 1, 3 + 2, 4 + 3, with no division by w.
    Matrix4 matrix = fromRows({{2, 0, 0, 1}, {0, 3, 0, 2}, {0, 0, 4, 3}, {5, 6, 7, 8}});
    expectVector(transformPoint(matrix, Vector3(1, 1, 1)), Vector3(3, 5, 7), near);
}

TEST(Matrix4, DivideScalesEveryElement) {
    Matrix4 matrix = fromRows({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 2, 0, 2}, {4, 4, 4, 4}});
    matrix /= 4.0f;
    const Matrix4 expected = fromRows(
        {{0.5f, 1, 1.5f, 2}, {0.25f, 0.75f, 1.25f, 1.75f}, {0, 0.5f, 0, 0.5f}, {1, 1, 1, 1}});
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(matrix.m[i], expected.m[i]);
    }
}

TEST(Matrix4, InverseOfTranslationNegatesTheColumn) {
    Matrix4 translation;
    translation.m[12] = 3;
    translation.m[13] = -4;
    translation.m[14] = 12.5f;
    Matrix4 expected;
    expected.m[12] = -3;
    expected.m[13] = 4;
    expected.m[14] = -12.5f;
    const Matrix4 inverse = translation.inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(inverse.m[i], expected.m[i]) << "element " << i;
    }
    expectIdentity(Matrix4().inverse(), 0.0f);
}

TEST(Matrix4, InverseIsTheGeneralOneBothWays) {
    std::vector<Matrix4> matrices = {
        // Projective bottom row, scale and shear: a rigid-body shortcut gets these wrong.
        fromRows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -0.5f, 2}}),
        fromRows({{2, 0.5f, 0, 1}, {0, 3, 0, -2}, {0, 0, 0.25f, 4}, {0, 0, 0, 1}}),
        // A rotation about a tilted axis followed by a translation, like the camera's modelview.
        fromRows({{0.36f, 0.48f, -0.8f, 1},
                  {-0.8f, 0.6f, 0, -2},
                  {0.48f, 0.64f, 0.6f, -10},
                  {0, 0, 0, 1}}),
    };
    // The fixed seed makes a failure repeatable. The nine random matrices are not screened for a
    // small determinant, so another seed, range or count may draw one whose inverse loses more
    // than the tolerance below.
    std::mt19937 generator(4);
    std::uniform_real_distribution<float> element(-3.0f, 3.0f);
    while (matrices.size() < 12) {
        Matrix4 random;
        for (float& value : random.m) {
            value = element(generator);
        }
        matrices.push_back(random);
    }
    for (const Matrix4& matrix : matrices) {
        const Matrix4 inverse = matrix.inverse();
        // In exact arithmetic one order implies the other; with rounding the two leftovers differ,
        // so both are measured.
        expectIdentity(product(matrix, inverse), 2e-4f);
        expectIdentity(product(inverse, matrix), 2e-4f);
    }
}
