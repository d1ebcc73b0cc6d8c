// The model's textures as the demo uses them: repeated across its surfaces (GL_REPEAT) and,
// for the height maps, differentiated with neighbours that wrap around the edges. So every one
// must tile, and the ready normal map must hold unit normals facing out of the surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/assets/generated_data.h"

namespace {

// Mean absolute difference of all channels between column (or row) a and b.
double lineDifference(const Image& image, int a, int b, bool columns) {
    const int length = columns ? image.height : image.width;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const int ax = columns ? a : i, ay = columns ? i : a;
        const int bx = columns ? b : i, by = columns ? i : b;
        for (int c = 0; c < image.components; ++c) {
            const size_t pa = (static_cast<size_t>(ay) * image.width + ax) * image.components + c;
            const size_t pb = (static_cast<size_t>(by) * image.width + bx) * image.components + c;
            sum += std::abs(image.pixels[pa] - image.pixels[pb]);
        }
    }
    return sum / (length * image.components);
}

}  // namespace

TEST(ModelTextures, EveryTextureTilesAcrossBothEdges) {
    for (const char* file : {"024model/STONE.JPG", "024model/BRICK.JPG", "024model/BRICKbump.tga",
                             "024model/METAL.BMP", "024model/METALdot3.bmp"}) {
        SCOPED_TRACE(file);
        Image image;
        ASSERT_TRUE(readGenerated(file, image));
        for (const bool columns : {true, false}) {
            const int last = (columns ? image.width : image.height) - 1;
            // The lines either side of the wrap must not differ more than each of them
            // differs from its neighbour inside the picture (a joint or a dent may lie right
            // on the edge, so only the neighbours there make a fair yardstick).
            const double inside = std::max(lineDifference(image, 0, 1, columns),
                                           lineDifference(image, last - 1, last, columns));
            EXPECT_LE(lineDifference(image, 0, last, columns), 2.0 * inside + 1.0)
                << (columns ? "left and right edges" : "bottom and top edges");
            // And the picture is not flat, or the comparison says nothing.
            EXPECT_GT(lineDifference(image, 0, last / 2, columns), 3.0);
        }
    }
}

TEST(ModelTextures, ReadyNormalMapHoldsUnitNormalsFacingOut) {
    Image normals;
    ASSERT_TRUE(readGenerated("024model/METALdot3.bmp", normals));
    ASSERT_EQ(normals.components, 3);
    swapRedBlue(normals);
    size_t tilted = 0;
    for (size_t i = 0; i < normals.pixels.size(); i += 3) {
        // The demo's encoding: byte = (v + 1) * 127.5.
        const double x = normals.pixels[i] / 127.5 - 1.0;
        const double y = normals.pixels[i + 1] / 127.5 - 1.0;
        const double z = normals.pixels[i + 2] / 127.5 - 1.0;
        ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0, 0.02) << "texel " << i / 3;
        ASSERT_GT(z, 0.0) << "texel " << i / 3;
        if (z < 0.98) {
            ++tilted;
        }
    }
    // Hammered metal: most of the surface is tilted by the dents.
    EXPECT_GT(tilted, normals.pixels.size() / 3 / 2);
}
