// The globe's arrays as plain data: the grid strip by strip, and the vectors its colours carry.

#include <gtest/gtest.h>

#include <string>

#include "geometry/sphere.h"
#include "tests/geometry/expected_sphere.h"

namespace {
struct Division {
    int n;
    int m;
};

// Works on a copy, because normalize changes the vector in place.
Vector3 unit(Vector3 v) {
    v.normalize();
    return v;
}
}  // namespace

// The divisions include a single band, whose two rings are both poles, and odd column counts. At 3
// x 6 a strip has 14 vertices and the mesh 42.
TEST(SphereMesh, HoldsTheGridStripByStripFromTheSouthPole) {
    for (const Division& division :
         {Division{3, 6}, Division{20, 40}, Division{4, 5}, Division{1, 3}}) {
        const SphereMesh mesh = sphereMesh(division.n, division.m);
        const auto strips = expectedStrips(division.n, division.m);
        const std::string at = std::to_string(division.n) + " x " + std::to_string(division.m);
        // These two checks stop the test on a mismatch, since the loops below index the mesh by
        // the expected sizes.
        ASSERT_EQ(mesh.stripLength, 2 * (division.m + 1)) << at;
        ASSERT_EQ(mesh.vertices.size(), strips.size() * mesh.stripLength) << at;
        for (size_t b = 0; b < strips.size(); ++b) {
            for (size_t k = 0; k < strips[b].size(); ++k) {
                // Strips lie back to back in one array: at 3 x 6, vertex 5 of strip 2 is element 2
                // * 14 + 5 = 33.
                const TangentSphereVertex& v = mesh.vertices[b * mesh.stripLength + k];
                const StreamVertex& expected = strips[b][k];
                // Positions get an absolute tolerance because many coordinates are zero or nearly
                // so, where a relative comparison would fail on rounding alone. The texture
                // coordinates are plain quotients and can be held to a few units in the last
                // place.
                EXPECT_NEAR(v.position.x, expected.position.x, 1e-6f) << at << " " << b << " " << k;
                EXPECT_NEAR(v.position.y, expected.position.y, 1e-6f) << at << " " << b << " " << k;
                EXPECT_NEAR(v.position.z, expected.position.z, 1e-6f) << at << " " << b << " " << k;
                EXPECT_FLOAT_EQ(v.s, expected.s) << at << " " << b << " " << k;
                EXPECT_FLOAT_EQ(v.t, expected.t) << at << " " << b << " " << k;
            }
        }
    }
}

// Zero and negative counts are tried on either side. With -20 and -40 the product is positive, so
// testing the product alone would not catch that pair.
TEST(SphereMesh, NothingWithoutBandsOrColumns) {
    for (const Division& division :
         {Division{0, 40}, Division{-1, 40}, Division{-20, -40}, Division{3, 0}, Division{3, -6}}) {
        const SphereMesh mesh = sphereMesh(division.n, division.m);
        EXPECT_TRUE(mesh.vertices.empty()) << division.n << " x " << division.m;
        EXPECT_EQ(mesh.stripLength, 0) << division.n << " x " << division.m;
        EXPECT_TRUE(
            sphereVectorColours(mesh, {SphereVector::Half, Vector3(0, 0, 10), Vector3()}).empty());
    }
}

// Blue is the normal (the position) dotted with the encoded vector, whatever the tangent frame;
// only the half vector looks at the eye, and with the eye on the light it is the light vector.
TEST(SphereMesh, ColoursCarryTheLightOrTheHalfVectorInTangentSpace) {
    const SphereMesh mesh = sphereMesh(6, 12);
    const Vector3 light(1.1f, 2.1f, -1.8f);
    const Vector3 eye(-0.4f, 0.3f, 4.0f);
    const auto toLight = sphereVectorColours(mesh, {SphereVector::ToLight, light, eye});
    // Only the eye differs from the call above, so the colours must come out exactly equal, not
    // merely close.
    const auto toLightElsewhere =
        sphereVectorColours(mesh, {SphereVector::ToLight, light, Vector3(7, -3, 2)});
    const auto half = sphereVectorColours(mesh, {SphereVector::Half, light, eye});
    const auto halfOnTheLight = sphereVectorColours(mesh, {SphereVector::Half, light, light});
    ASSERT_EQ(toLight.size(), mesh.vertices.size());
    ASSERT_EQ(half.size(), mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 p = mesh.vertices[i].position;
        // The half vector is the sum of the full vectors to light and eye, not of their unit
        // vectors, so the more distant of the two weighs more.
        Vector3 halfVector = light - p;
        halfVector += eye - p;
        // The encoding maps -1..1 to 0..1: a vector along the normal gives blue 1, one at right
        // angles to it 0.5. On the unit sphere p serves as the normal.
        EXPECT_NEAR(toLight[i].z, 0.5f * dot(p, unit(light - p)) + 0.5f, 1e-5f) << i;
        EXPECT_NEAR(half[i].z, 0.5f * dot(p, unit(halfVector)) + 0.5f, 1e-5f) << i;
        EXPECT_EQ(toLight[i].x, toLightElsewhere[i].x) << i;
        EXPECT_EQ(toLight[i].y, toLightElsewhere[i].y) << i;
        EXPECT_EQ(toLight[i].z, toLightElsewhere[i].z) << i;
        // With the eye on the light the sum is twice the light vector, which normalizes to the
        // same direction but for rounding.
        EXPECT_NEAR(halfOnTheLight[i].x, toLight[i].x, 1e-6f) << i;
        EXPECT_NEAR(halfOnTheLight[i].y, toLight[i].y, 1e-6f) << i;
        EXPECT_NEAR(halfOnTheLight[i].z, toLight[i].z, 1e-6f) << i;
    }
}
