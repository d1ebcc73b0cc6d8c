// The normalisation cube's texels on the CPU: the faces as GL_ARB_texture_cube_map lays them
// out, and every texel the encoded unit direction towards its centre.

#include <gtest/gtest.h>

#include <cmath>

#include "image/normalisation_cube.h"

namespace {

// The extension's table: for a direction whose major axis is the face's, sc and tc by face.
void faceCoordinates(int face, Vector3 r, float& sc, float& tc, float& major) {
    // Faces run +x, -x, +y, -y, +z, -z, with 5 taken by the default. major keeps its sign, so
    // callers divide by its absolute value. For face 0 and r = (1, -0.5, 0.25), sc is -0.25 and tc
    // is 0.5, which give s = 0.375 and t = 0.75.
    switch (face) {
        case 0:
            sc = -r.z;
            tc = -r.y;
            major = r.x;
            break;
        case 1:
            sc = r.z;
            tc = -r.y;
            major = r.x;
            break;
        case 2:
            sc = r.x;
            tc = r.z;
            major = r.y;
            break;
        case 3:
            sc = r.x;
            tc = -r.z;
            major = r.y;
            break;
        case 4:
            sc = r.x;
            tc = -r.y;
            major = r.z;
            break;
        default:
            sc = -r.x;
            tc = -r.y;
            major = r.z;
            break;
    }
}

TEST(NormalisationCube, FaceDirectionsAreTheExtensionsTableInverted) {
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < cubeFaceCount; ++face) {
        // At the middle of a face sc and tc are both 0, which leaves only the major axis.
        const Vector3 centre = cubeFaceDirection(face, 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(centre.x, axes[face].x) << face;
        EXPECT_FLOAT_EQ(centre.y, axes[face].y) << face;
        EXPECT_FLOAT_EQ(centre.z, axes[face].z) << face;
        for (const float s : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f}) {
            for (const float t : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) {
                const Vector3 r = cubeFaceDirection(face, s, t);
                float sc = 0, tc = 0, major = 0;
                faceCoordinates(face, r, sc, tc, major);
                // The direction is not normalised: it ends on the cube whose faces lie at distance
                // 1 from the centre.
                EXPECT_FLOAT_EQ(std::fabs(major), 1.0f);
                EXPECT_NEAR(0.5f * (sc / std::fabs(major) + 1.0f), s, 1e-6) << face;
                EXPECT_NEAR(0.5f * (tc / std::fabs(major) + 1.0f), t, 1e-6) << face;
                // Inside the face, the lookup finds it again.
                if (s > 0.0f && s < 1.0f && t > 0.0f && t < 1.0f) {
                    // The factor of 3 shows that the lookup depends on direction alone.
                    // Coordinates of exactly 0 or 1 are left out because such a direction lies on
                    // an edge shared with another face, where either could be chosen.
                    const CubeLookup back = cubeLookup(r * 3.0f);
                    EXPECT_EQ(back.face, face);
                    EXPECT_NEAR(back.s, s, 1e-6);
                    EXPECT_NEAR(back.t, t, 1e-6);
                }
            }
        }
    }
}

TEST(NormalisationCube, EveryTexelIsTheUnitDirectionTowardsItsCentreWithinHalfAStep) {
    const int size = 8;
    const std::vector<CubeFaceTexels> faces = normalisationCubeFaces(size);
    ASSERT_EQ(faces.size(), size_t(cubeFaceCount));
    double worst = 0.0;
    for (int face = 0; face < cubeFaceCount; ++face) {
        ASSERT_EQ(faces[face].size, size);
        ASSERT_EQ(faces[face].texels.size(), size_t(size * size * 3));
        for (int j = 0; j < size; ++j) {
            for (int i = 0; i < size; ++i) {
                // Texel centres sit half a texel in: with size 8 the first is at 0.0625 and the
                // last at 0.9375, so no sample falls on an edge.
                const Vector3 r = cubeFaceDirection(face, (i + 0.5f) / size, (j + 0.5f) / size);
                const double length = std::sqrt(double(dot(r, r)));
                const double exact[3] = {r.x / length, r.y / length, r.z / length};
                for (int c = 0; c < 3; ++c) {
                    // Column i follows s and row j follows t, three channels to a texel without
                    // row padding.
                    const double stored =
                        faces[face].texels[(size_t(j) * size + size_t(i)) * 3 + size_t(c)];
                    // The encoding maps -1 to 0, 0 to 32767.5 and 1 to 65535.
                    worst = std::max(worst, std::fabs(stored - (exact[c] + 1.0) * 32767.5));
                }
            }
        }
    }
    // Rounding to the nearest integer is off by at most 0.5; the extra 0.001 allows for float
    // arithmetic.
    EXPECT_LE(worst, 0.5 + 1e-3) << "in 16-bit steps";
    EXPECT_TRUE(normalisationCubeFaces(0).empty());
}

}  // namespace
