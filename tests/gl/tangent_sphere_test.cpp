#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "geometry/sphere.h"
#include "gl/gl_caps.h"
#include "gl/sphere_drawing.h"
#include "tests/gl/sphere_feedback.h"
#include "tests/support/headless_gl.h"

namespace {
class TangentSphere : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(probeCaps());
    }

    // Captured vertices of a matching stream, band by band.
    std::vector<std::vector<StreamVertex>> capture(int n, int m, const std::function<void()>& draw,
                                                   const std::function<void()>& projection = {}) {
        std::vector<std::vector<StreamVertex>> captured;
        EXPECT_TRUE(
            matchStrips(captureTriangles(draw, projection), expectedStrips(n, m), &captured));
        return captured;
    }
};

void expectColour(const StreamVertex& v, Vector3 expected, const char* what) {
    EXPECT_NEAR(v.colour[0], expected.x, 5e-6f) << what;
    EXPECT_NEAR(v.colour[1], expected.y, 5e-6f) << what;
    EXPECT_NEAR(v.colour[2], expected.z, 5e-6f) << what;
}

Vector3 unit(Vector3 v) {
    v.normalize();
    return v;
}

struct MultiTexCoord {
    GLenum unit;
    float s;
    float t;
};
std::vector<MultiTexCoord> recorded;
PFNGLMULTITEXCOORD2FARBPROC forwardTo = nullptr;

void APIENTRY recordMultiTexCoord(GLenum unit, GLfloat s, GLfloat t) {
    recorded.push_back({unit, s, t});
    forwardTo(unit, s, t);
}
}  // namespace

// The south pole vertex has no eastward chord of its own and borrows the ring above; the north
// pole copies the tangent of the vertex below it. Both show in the red channel.
TEST_F(TangentSphere, LightVectorColoursAtThreeBySix) {
    const auto bands = capture(
        3, 6, [this] { drawSphereLightVectors(caps, sphereMesh(3, 6), Vector3(0, 0, 10)); });
    ASSERT_EQ(bands.size(), 3u);
    expectColour(bands[0][0], {0.74876f, 0.95574f, 0.45025f}, "south pole, column 0");
    expectColour(bands[0][1], {0.74963f, 0.52733f, 0.91870f}, "(0, -0.5, 0.866)");
    expectColour(bands[2][1], {0.74876f, 0.09401f, 0.45025f}, "north pole, column 0");
}

TEST_F(TangentSphere, HalfVectorColoursFollowTheModelviewEye) {
    const auto atOrigin =
        capture(3, 6, [this] { drawSphereHalfVectors(caps, sphereMesh(3, 6), Vector3(0, 0, 10)); });
    expectColour(atOrigin[0][0], {0.74515f, 0.97363f, 0.40194f}, "south pole, eye at origin");
    expectColour(atOrigin[0][1], {0.74819f, 0.56004f, 0.89986f}, "second vertex, eye at origin");

    // The projection undoes the modelview so that feedback still reports object coordinates.
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    const auto backed = capture(
        3, 6, [this] { drawSphereHalfVectors(caps, sphereMesh(3, 6), Vector3(0, 0, 10)); },
        [] { glTranslatef(0, 0, 5); });
    expectColour(backed[0][1], {0.74929f, 0.53758f, 0.91300f}, "second vertex, eye at (0, 0, 5)");
}

// Whatever the tangent and binormal, blue is the outward normal (the position) dotted with the
// encoded direction, which follows from the light and eye alone.
TEST_F(TangentSphere, BlueCarriesTheNormalComponentEverywhere) {
    const Vector3 light(1.1f, 2.1f, -1.8f);
    glLoadIdentity();
    glTranslatef(0.5f, -1, -5);
    glRotatef(30, 1, 1, 0);
    Vector3 eye(-0.5f, 1, 5);
    eye.rotateAroundAxis(-30, Vector3(1, 1, 0));
    auto undoModelview = [] {
        glRotatef(-30, 1, 1, 0);
        glTranslatef(-0.5f, 1, 5);
    };

    struct Case {
        const char* name;
        bool halfVector;
    };
    for (const Case& c : {Case{"light vectors", false}, Case{"half vectors", true}}) {
        const auto bands = capture(
            20, 40,
            [&] {
                c.halfVector ? drawSphereHalfVectors(caps, sphereMesh(20, 40), light)
                             : drawSphereLightVectors(caps, sphereMesh(20, 40), light);
            },
            undoModelview);
        for (const auto& band : bands) {
            for (const StreamVertex& v : band) {
                Vector3 direction = light - v.position;
                if (c.halfVector) {
                    direction += eye - v.position;
                }
                const float expected = 0.5f * dot(v.position, unit(direction)) + 0.5f;
                ASSERT_NEAR(v.colour[2], expected, 1e-4f)
                    << c.name << " at " << v.position.x << ", " << v.position.y << ", "
                    << v.position.z;
            }
        }
    }
}

TEST_F(TangentSphere, LightOnAVertexEncodesTheZeroVector) {
    // Band 0, column 0, upper vertex: the seed of the second ring turned by nothing.
    const float phi = 0.0f * 3.1415927f - 1.5707964f + 3.1415927f / 3.0f;
    const Vector3 vertex(0, std::sin(phi), std::cos(phi));
    const auto bands =
        capture(3, 6, [&] { drawSphereLightVectors(caps, sphereMesh(3, 6), vertex); });
    expectColour(bands[0][1], {0.5f, 0.5f, 0.5f}, "vertex under the light");
}

TEST_F(TangentSphere, EveryUnitGetsTheCoordinatesBeforeEachVertex) {
    forwardTo = caps.glMultiTexCoord2fARB;
    caps.glMultiTexCoord2fARB = recordMultiTexCoord;
    caps.maxTextureUnits = 4;
    const auto strips = expectedStrips(3, 6);
    for (bool halfVector : {false, true}) {
        recorded.clear();
        const auto triangles = captureTriangles([&] {
            halfVector ? drawSphereHalfVectors(caps, sphereMesh(3, 6), Vector3(0, 0, 10))
                       : drawSphereLightVectors(caps, sphereMesh(3, 6), Vector3(0, 0, 10));
        });
        // Feedback reports unit 0's coordinates per vertex: they match the grid only if each
        // group of calls came before its vertex.
        EXPECT_TRUE(matchStrips(triangles, strips));
        size_t vertex = 0;
        ASSERT_EQ(recorded.size(), 4u * 3 * 14);
        for (const auto& strip : strips) {
            for (const StreamVertex& expected : strip) {
                for (int unit = 0; unit < 4; ++unit) {
                    const MultiTexCoord& call = recorded[vertex * 4 + unit];
                    EXPECT_EQ(call.unit, GLenum(GL_TEXTURE0_ARB + unit));
                    EXPECT_NEAR(call.s, expected.s, 1e-6f);
                    EXPECT_NEAR(call.t, expected.t, 1e-6f);
                }
                ++vertex;
            }
        }
    }
    recorded.clear();
    drawSphereLightVectors(caps, sphereMesh(0, 6), Vector3(0, 0, 10));
    drawSphereHalfVectors(caps, sphereMesh(-3, 6), Vector3(0, 0, 10));
    EXPECT_TRUE(recorded.empty());
}
