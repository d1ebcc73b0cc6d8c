// The normalisation cube map on GL: its texels against the encoded directions worked out here
// from GL_ARB_texture_cube_map's table (every face's centre and corners), and what a lookup
// gives back, drawn and read from the picture: the looked-up direction against the exact one
// over the whole cube, from vectors of any length.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "gl/combiners.h"
#include "gl/normalisation_cube_map.h"
#include "platform/load_report.h"
#include "tests/support/headless_gl.h"

namespace {

// The direction towards face coordinates (s, t), from the extension's table: on face +x a
// direction (1, y, z) has sc = -z and tc = -y, and so on.
void directionAt(int face, double s, double t, double d[3]) {
    const double sc = 2.0 * s - 1.0;
    const double tc = 2.0 * t - 1.0;
    const double table[6][3] = {{1, -tc, -sc}, {-1, -tc, sc}, {sc, 1, tc},
                                {sc, -1, -tc}, {sc, -tc, 1},  {-sc, -tc, -1}};
    const double length =
        std::sqrt(table[face][0] * table[face][0] + table[face][1] * table[face][1] +
                  table[face][2] * table[face][2]);
    for (int c = 0; c < 3; ++c) {
        d[c] = table[face][c] / length;
    }
}

class NormalisationCubeMapTest : public HeadlessGlTest {
  protected:
    NormalisationCubeMapTest() : HeadlessGlTest(256, 256) {}
    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(probeCaps());
        ASSERT_TRUE(caps.hasCubeMap) << "llvmpipe offers GL_ARB_texture_cube_map";
        ASSERT_TRUE(makeNormalisationCubeMap(caps, normalisationCubeSize, cube, report));
    }
    RecordingReport report;
    GlTextureName cube;
};

TEST_F(NormalisationCubeMapTest, FaceCentresAndCornersHoldTheEncodedDirections) {
    const int n = normalisationCubeSize;
    GLint redBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB, 0, GL_TEXTURE_RED_SIZE, &redBits);
    EXPECT_EQ(redBits, 16);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    for (int face = 0; face < 6; ++face) {
        std::vector<uint16_t> texels(size_t(n) * n * 3);
        glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, GL_RGB, GL_UNSIGNED_SHORT,
                      texels.data());
        // The four texels around the centre and the four corners.
        const int places[][2] = {{n / 2 - 1, n / 2 - 1},
                                 {n / 2, n / 2 - 1},
                                 {n / 2 - 1, n / 2},
                                 {n / 2, n / 2},
                                 {0, 0},
                                 {n - 1, 0},
                                 {0, n - 1},
                                 {n - 1, n - 1}};
        for (const auto& place : places) {
            const int i = place[0];
            const int j = place[1];
            double d[3];
            directionAt(face, (i + 0.5) / n, (j + 0.5) / n, d);
            for (int c = 0; c < 3; ++c) {
                const double expected = std::round((d[c] + 1.0) * 32767.5);
                EXPECT_EQ(texels[(size_t(j) * n + i) * 3 + c], expected)
                    << "face " << face << " texel " << i << "," << j << " channel " << c;
            }
        }
    }
}

// One point per pixel, each looking up its own direction, scaled by a length from 0.05 to 20:
// on every face at 40 x 40 places, texel centres, between them and on the edges and corners.
// Stated: the looked-up direction is within 0.65 of a 1/255 step of the exact encoded one in
// every channel, and within 0.36 degrees of it (measured on llvmpipe: 0.62 and 0.34). The 8-bit
// picture's own rounding is 0.5 of that step and 0.3 degrees of it; the cube adds the rest.
TEST_F(NormalisationCubeMapTest, ALookupGivesTheUnitDirectionOfAnyVector) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    useCubeMapUnit(caps, 0, cube.get());
    constexpr int places = 40;
    struct Sample {
        double direction[3];
    };
    std::vector<Sample> samples;
    glBegin(GL_POINTS);
    for (int face = 0; face < 6; ++face) {
        for (int j = 0; j < places; ++j) {
            for (int i = 0; i < places; ++i) {
                Sample sample;
                directionAt(face, i / double(places - 1), j / double(places - 1), sample.direction);
                const size_t index = samples.size();
                const double length = 0.05 * std::pow(400.0, double(index % 97) / 96.0);
                caps.glMultiTexCoord3fARB(GL_TEXTURE0_ARB, float(sample.direction[0] * length),
                                          float(sample.direction[1] * length),
                                          float(sample.direction[2] * length));
                glVertex2f(float(index % size_t(width)) + 0.5f,
                           float(index / size_t(width)) + 0.5f);
                samples.push_back(sample);
            }
        }
    }
    glEnd();
    endCubeMapUnit(caps, 0);
    resetTextureUnits(caps);
    const std::vector<uint8_t> picture = readRgb();
    double worstChannel = 0.0;
    double worstAngle = 0.0;
    for (size_t index = 0; index < samples.size(); ++index) {
        const uint8_t* pixel = &picture[index * 3];
        double looked[3];
        double length = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double exact = (samples[index].direction[c] + 1.0) * 127.5;
            worstChannel = std::max(worstChannel, std::fabs(pixel[c] - exact));
            looked[c] = pixel[c] / 127.5 - 1.0;
            length += looked[c] * looked[c];
        }
        length = std::sqrt(length);
        double cosine = 0.0;
        for (int c = 0; c < 3; ++c) {
            cosine += looked[c] / length * samples[index].direction[c];
        }
        worstAngle = std::max(worstAngle, std::acos(std::min(1.0, cosine)) * 180.0 / M_PI);
    }
    RecordProperty("worstChannelSteps", std::to_string(worstChannel));
    RecordProperty("worstAngleDegrees", std::to_string(worstAngle));
    std::printf("largest error: %.3f of a 1/255 step per channel, %.3f degrees\n", worstChannel,
                worstAngle);
    EXPECT_LE(worstChannel, 0.65);
    EXPECT_LE(worstAngle, 0.36);
}

}  // namespace
