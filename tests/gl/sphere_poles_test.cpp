// The poles of fine grids: the tangent of every vertex, the last band's included, points east
// as it does on the rings between.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "geometry/sphere.h"
#include "gl/sphere_drawing.h"
#include "tests/gl/sphere_feedback.h"
#include "tests/support/headless_gl.h"

namespace {
class SpherePoles : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(probeCaps());
    }
};
}  // namespace

// At 400 bands of 800 columns the rings next to the poles have chords under the tangent
// threshold, so both pole bands borrow their tangents. Every vertex's tangent should still be
// the eastward chord direction between its column and the one before, which is the same on
// every ring: red = 0.5 (T . L) + 0.5 with T = (cos a, 0, -sin a), a halfway between the columns.
TEST_F(SpherePoles, TangentsPointEastOnEveryBandOfAFineGrid) {
    constexpr int n = 400;
    constexpr int m = 2 * n;
    const Vector3 light(3, 5, 4);
    glLoadIdentity();
    const std::vector<FeedbackTriangle> triangles = captureTriangles(
        [&] { drawSphereLightVectors(caps, sphereMesh(n, m), light); }, {}, size_t(n) * 2 * m);
    ASSERT_EQ(triangles.size(), size_t(n) * 2 * m);

    const double step = 2.0 * M_PI / m;
    int wrongNearTheNorthPole = 0;
    int wrongElsewhere = 0;
    for (const FeedbackTriangle& triangle : triangles) {
        for (const StreamVertex& v : triangle) {
            const int column = int(std::lround(v.s * m));
            const double between = (column - 0.5) * step;
            Vector3 toLight = light - v.position;
            toLight.normalize();
            const double expected =
                0.5 * (std::cos(between) * toLight.x - std::sin(between) * toLight.z) + 0.5;
            if (std::fabs(v.colour[0] - expected) > 1e-3) {
                ++(v.position.y > 0.9999f ? wrongNearTheNorthPole : wrongElsewhere);
            }
        }
    }
    EXPECT_EQ(wrongNearTheNorthPole, 0) << "vertices of the last band with a wrong tangent";
    EXPECT_EQ(wrongElsewhere, 0);
}
