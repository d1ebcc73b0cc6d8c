// The poles of fine grids: the pole rings sit on the poles themselves, and the tangent of every
// vertex, the last band's included, points east as it does on the rings between.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/gl_caps.h"
#include "geometry/sphere.h"
#include "geometry/sphere_grid.h"
#include "tests/support/headless_gl.h"

namespace {
struct Vertex {
    Vector3 position;
    float red;
    float s;
};

// Every vertex of every triangle the draw forms, through feedback with a buffer large enough
// for the finest grids (the shared capture helper holds only a few thousand triangles).
std::vector<Vertex> captureVertices(size_t triangleCount, const std::function<void()>& draw) {
    glViewport(-1, -1, 2, 2);
    glDepthRange(0, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    constexpr size_t floatsPerVertex = 11;  // x, y, z, r, g, b, a, s, t, r, q
    std::vector<GLfloat> buffer(triangleCount * (2 + 3 * floatsPerVertex));
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "feedback buffer overflow";

    std::vector<Vertex> vertices;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[size_t(i++)]);
        const GLint corners =
            token == GL_POLYGON_TOKEN ? static_cast<GLint>(buffer[size_t(i++)]) : 0;
        if (corners != 3) {
            ADD_FAILURE() << "unexpected feedback token " << token << " with " << corners;
            break;
        }
        for (int corner = 0; corner < 3; ++corner, i += GLint(floatsPerVertex)) {
            const GLfloat* v = &buffer[size_t(i)];
            vertices.push_back(Vertex{Vector3(v[0], v[1], 2.0f * v[2] - 1.0f), v[3], v[7]});
        }
    }
    return vertices;
}

class SpherePoles : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(queryGlCaps());
    }
};
}  // namespace

// A pole ring may miss its pole by the float resolution of the latitude, but never lie
// beyond it: there the ring's eastward chords would point west.
TEST(SphereGrid, PoleRingsLieOnThePolesForEveryDivision) {
    auto expectOnThePole = [](Vector3 seed, float y, const std::string& what) {
        EXPECT_EQ(seed.x, 0.0f) << what;
        EXPECT_EQ(seed.y, y) << what;
        EXPECT_GE(seed.z, 0.0f) << what << ": past the pole";
        EXPECT_LT(seed.z, 1e-7f) << what;
    };
    for (int n : {1, 2, 3, 20, 40, 314, 315, 400, 1000, 4096}) {
        const std::string at = " at divisionN " + std::to_string(n);
        expectOnThePole(sphereBand(0, n).lowerSeed, -1.0f, "south pole" + at);
        expectOnThePole(sphereBand(n - 1, n).upperSeed, 1.0f, "north pole" + at);
        if (n >= 2) {
            // Two rings above the band before the last is the north pole as well...
            expectOnThePole(sphereBand(n - 2, n).aboveSeed, 1.0f, "north pole above" + at);
            // ...while two rings above the last band lie beyond it, so that the binormal at
            // the pole still points north, over the pole.
            EXPECT_LT(sphereBand(n - 1, n).aboveSeed.z, 0.0f) << at;
        }
    }
}

// At 400 bands of 800 columns the rings next to the poles have chords under the tangent
// threshold, so both pole bands borrow their tangents. Every vertex's tangent should still be
// the eastward chord direction between its column and the one before, which is the same on
// every ring: red = 0.5 (T . L) + 0.5 with T = (cos a, 0, -sin a), a halfway between the columns.
TEST_F(SpherePoles, TangentsPointEastOnEveryBandOfAFineGrid) {
    constexpr int n = 400;
    constexpr int m = 2 * n;
    const Vector3 light(3, 5, 4);
    const std::vector<Vertex> vertices =
        captureVertices(size_t(n) * 2 * m, [&] { drawSphereLightVectors(n, m, light); });
    ASSERT_EQ(vertices.size(), size_t(n) * 2 * m * 3);

    const double step = 2.0 * M_PI / m;
    int wrongNearTheNorthPole = 0;
    int wrongElsewhere = 0;
    for (const Vertex& v : vertices) {
        const int column = int(std::lround(v.s * m));
        const double between = (column - 0.5) * step;
        Vector3 toLight = light - v.position;
        toLight.normalize();
        const double expected =
            0.5 * (std::cos(between) * toLight.x - std::sin(between) * toLight.z) + 0.5;
        if (std::fabs(v.red - expected) > 1e-3) {
            ++(v.position.y > 0.9999f ? wrongNearTheNorthPole : wrongElsewhere);
        }
    }
    EXPECT_EQ(wrongNearTheNorthPole, 0) << "vertices of the last band with a wrong tangent";
    EXPECT_EQ(wrongElsewhere, 0);
}
