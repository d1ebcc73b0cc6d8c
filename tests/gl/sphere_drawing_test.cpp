/*
 * Draws spheres of n bands and m columns through three drawing functions and checks the vertices
 * GL really receives. Each test hands a draw call to captureTriangles, which runs it in feedback
 * mode, and passes the triangles to matchStrips with the grid from expectedStrips. Where single
 * vertices matter, matchStrips also returns them grouped by strip, in strip order, for checks on
 * position, texture coordinates or lit colour.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "geometry/sphere.h"
#include "gl/gl_caps.h"
#include "gl/sphere_drawing.h"
#include "tests/gl/sphere_feedback.h"
#include "tests/support/headless_gl.h"

namespace {
class SphereStream : public HeadlessGlTest {
  protected:
    // The base set-up has to run first. A failed probe is fatal here, so the test body, which
    // hands caps to the draw functions, is then skipped.
    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(probeCaps());
    }
};

struct Variant {
    const char* name;
    // Takes caps, bands and columns. The lambdas below capture nothing, so they convert to this
    // plain function pointer, and drawSphere simply ignores the caps.
    void (*draw)(const GlCaps&, int, int);
};

const Variant variants[] = {
    {"drawSphere", [](const GlCaps&, int n, int m) { drawSphere(sphereMesh(n, m)); }},
    {"drawSphereLightVectors",
     [](const GlCaps& caps, int n, int m) {
         drawSphereLightVectors(caps, sphereMesh(n, m), Vector3(1.1f, 2.1f, -1.8f));
     }},
    {"drawSphereHalfVectors",
     [](const GlCaps& caps, int n, int m) {
         drawSphereHalfVectors(caps, sphereMesh(n, m), Vector3(1.1f, 2.1f, -1.8f));
     }},
};
}  // namespace

TEST_F(SphereStream, AllVariantsEmitTheSameGrid) {
    struct Division {
        int n;
        int m;
    };
    // {4, 5} has a column count that is not twice the bands, and in {1, 3} the single band touches
    // both poles, giving 2 * 3 = 6 triangles.
    const Division divisions[] = {{3, 6}, {20, 40}, {4, 5}, {1, 3}};
    for (const Division& division : divisions) {
        const auto strips = expectedStrips(division.n, division.m);
        for (const Variant& variant : variants) {
            const auto triangles =
                captureTriangles([&] { variant.draw(caps, division.n, division.m); });
            EXPECT_TRUE(matchStrips(triangles, strips))
                << variant.name << " at " << division.n << " x " << division.m;
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SphereStream, DefaultDivisionSends1640VerticesFromPoleToPole) {
    const auto strips = expectedStrips(20, 40);
    size_t vertices = 0;
    for (const auto& strip : strips) {
        vertices += strip.size();
    }
    // 20 strips of 2 * (40 + 1) vertices: the first column is sent again to close each band.
    EXPECT_EQ(vertices, 1640u);
    std::vector<std::vector<StreamVertex>> captured;
    ASSERT_TRUE(
        matchStrips(captureTriangles([] { drawSphere(sphereMesh(20, 40)); }), strips, &captured));
    // Band 10 of 20 starts at latitude -90 + 10 * 9 = 0 degrees, so its first lower vertex lies on
    // the equator with t = 10 / 20.
    const StreamVertex& equator = captured[10][0];
    EXPECT_NEAR(equator.position.z, 1.0f, 2e-5f);
    EXPECT_FLOAT_EQ(equator.t, 0.5f);
    // Band 0's lower ring is the south pole, the last band's upper ring the north pole.
    for (size_t k = 0; k < captured.front().size(); k += 2) {
        EXPECT_NEAR(captured.front()[k].position.y, -1.0f, 2e-5f);
        EXPECT_NEAR(captured.back()[k + 1].position.y, 1.0f, 2e-5f);
    }
}

TEST_F(SphereStream, ThreeBandsOfSixColumnsStartAtTheSouthPoleAndRepeatTheSeam) {
    std::vector<std::vector<StreamVertex>> captured;
    ASSERT_TRUE(matchStrips(captureTriangles([] { drawSphere(sphereMesh(3, 6)); }),
                            expectedStrips(3, 6), &captured));
    ASSERT_EQ(captured.size(), 3u);
    struct Expected {
        Vector3 position;
        float s;
        float t;
    };
    // Vertices alternate lower ring, upper ring, column by column. Ring 1 is at -30 degrees with
    // radius 0.866, and column 1 is turned by 60 degrees, so x = 0.866 * sin 60 = 0.75 and z =
    // 0.866 * cos 60 = 0.433.
    const Expected start[] = {
        {{0, -1, 0}, 0, 0},
        {{0, -0.5f, 0.8660254f}, 0, 1.0f / 3},
        {{0, -1, 0}, 1.0f / 6, 0},
        {{0.75f, -0.5f, 0.4330127f}, 1.0f / 6, 1.0f / 3},
    };
    for (int i = 0; i < 4; ++i) {
        const StreamVertex& v = captured[0][i];
        EXPECT_NEAR(v.position.x, start[i].position.x, 2e-5f) << i;
        EXPECT_NEAR(v.position.y, start[i].position.y, 2e-5f) << i;
        EXPECT_NEAR(v.position.z, start[i].position.z, 2e-5f) << i;
        EXPECT_FLOAT_EQ(v.s, start[i].s) << i;
        EXPECT_FLOAT_EQ(v.t, start[i].t) << i;
    }
    for (const auto& strip : captured) {
        ASSERT_EQ(strip.size(), 14u);
        for (int k = 0; k < 2; ++k) {
            const StreamVertex& first = strip[k];
            // Vertices 12 and 13 are the seventh column: the place of column 0 again, but with s =
            // 1 instead of 0.
            const StreamVertex& seam = strip[12 + k];
            EXPECT_EQ(first.s, 0.0f);
            EXPECT_EQ(seam.s, 1.0f);
            EXPECT_EQ(first.t, seam.t);
            EXPECT_NEAR(first.position.x, seam.position.x, 2e-5f);
            EXPECT_NEAR(first.position.z, seam.position.z, 2e-5f);
        }
    }
}

TEST_F(SphereStream, PlainSphereSendsThePositionAsNormal) {
    // Fixed-function diffuse from a directional light turns each normal into a checkable colour.
    const float direction[4] = {1, 1, 1, 0};
    const float white[4] = {1, 1, 1, 1};
    const float black[4] = {0, 0, 0, 1};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // GL transforms this direction by the modelview matrix current at the call, and the formula
    // below works in object space, so that matrix must not rotate anything.
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    // GL's default scene ambient is 0.2, which would lift every colour above the pure diffuse
    // term.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);

    std::vector<std::vector<StreamVertex>> captured;
    ASSERT_TRUE(matchStrips(captureTriangles([] { drawSphere(sphereMesh(6, 12)); }),
                            expectedStrips(6, 12), &captured));
    for (const auto& strip : captured) {
        for (const StreamVertex& v : strip) {
            // The position dotted with the unit light direction, cut off at zero: the north pole
            // gives 1 / sqrt(3) = 0.577, the south pole 0.
            const float lambert =
                std::max(0.0f, (v.position.x + v.position.y + v.position.z) / std::sqrt(3.0f));
            EXPECT_NEAR(v.colour[0], lambert, 1e-4f) << v.position.x << " " << v.position.y;
        }
    }
}

TEST_F(SphereStream, NothingAtAllWithoutBandsOrColumns) {
    struct Division {
        int n;
        int m;
    };
    // Each pair has at least one count that is zero or negative. {-20, -40} multiplies to a
    // positive 800, so a check of the product alone would not stop it.
    const Division divisions[] = {{0, 40}, {-1, 40}, {-20, -40}, {3, 0}, {3, -6}};
    for (const Division& division : divisions) {
        for (const Variant& variant : variants) {
            const auto triangles =
                captureTriangles([&] { variant.draw(caps, division.n, division.m); });
            EXPECT_TRUE(triangles.empty())
                << variant.name << " at " << division.n << " x " << division.m;
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
