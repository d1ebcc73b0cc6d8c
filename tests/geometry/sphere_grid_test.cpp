// The pole rings of every grid sit on the poles.

#include <gtest/gtest.h>

#include <string>

#include "geometry/sphere_grid.h"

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
