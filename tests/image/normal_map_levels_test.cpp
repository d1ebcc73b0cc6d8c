// Normal-map mipmap levels scaled back to unit length: what averaging does to the vectors, what
// renormalising gives back, and that the vector paths give the bytes of the plain arithmetic.

#include <gtest/gtest.h>

#include <cmath>

#include "image/mipmap_chain.h"
#include "image/normal_map.h"
#include "image/normal_map_levels.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The longest way a level's texels are from unit length.
double worstLength(const Image& level, double* shortest = nullptr) {
    double worst = 0.0;
    double least = 2.0;
    for (size_t i = 0; i < level.pixels.size(); i += size_t(level.components)) {
        const double length = encodedLength(&level.pixels[i]);
        worst = std::max(worst, std::fabs(length - 1.0));
        least = std::min(least, length);
    }
    if (shortest != nullptr) {
        *shortest = least;
    }
    return worst;
}

TEST(NormalMapLevels, EveryTexelOfEveryLevelIsWithinOneStepOfUnitLength) {
    const Image base = carvedNormalMap(64, 32, 7);
    double shortest = 0.0;
    const std::vector<Image> averaged = buildMipmapChain(base);
    ASSERT_FALSE(averaged.empty());
    worstLength(averaged[0], &shortest);
    // The fault the levels mend: averaged edges are far from unit length.
    EXPECT_LT(shortest, 0.9) << "the test map has no edges that averaging shortens";

    const std::vector<Image> levels = buildNormalMapChain(base);
    ASSERT_EQ(levels.size(), averaged.size());
    const double step = 1.0 / 127.5;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].width, averaged[i].width);
        EXPECT_EQ(levels[i].height, averaged[i].height);
        EXPECT_LE(worstLength(levels[i]), step) << "level " << i + 1;
    }
}

// Each level is made from the renormalised one above it, and renormalising moves every texel
// to the nearest bytes of its own direction.
TEST(NormalMapLevels, EachLevelIsTheAveragedLevelAboveItRenormalised) {
    const Image base = carvedNormalMap(32, 16, 7);
    const std::vector<Image> levels = buildNormalMapChain(base);
    const Image* above = &base;
    for (const Image& level : levels) {
        Image expected = nextMipmapLevel(*above);
        for (size_t i = 0; i < expected.pixels.size(); i += 3) {
            uint8_t* texel = &expected.pixels[i];
            const double length = encodedLength(texel) * 127.5;
            for (int c = 0; c < 3; ++c) {
                const double d = texel[c] - 127.5;
                texel[c] = uint8_t(std::floor(d * 127.5 / length + 128.0));
            }
        }
        ASSERT_EQ(level.pixels.size(), expected.pixels.size());
        int far = 0;
        for (size_t i = 0; i < level.pixels.size(); ++i) {
            far += std::abs(int(level.pixels[i]) - int(expected.pixels[i])) > 1 ? 1 : 0;
        }
        EXPECT_EQ(far, 0) << "level of " << level.width << " x " << level.height;
        above = &level;
    }
}

TEST(NormalMapLevels, ShortTexelsAndTheFourthByteStay) {
    struct Case {
        Bytes texel;
        Bytes expected;
    };
    const Case cases[] = {
        {{128, 128, 128, 9}, {128, 128, 128, 9}},  // no direction: kept
        {{127, 129, 128, 0}, {127, 129, 128, 0}},
        {{128, 128, 192, 200}, {128, 128, 255, 200}},  // half length straight up
        {{64, 128, 128, 255}, {0, 129, 129, 255}},     // half length along -x: 128 is +0.5
        {{255, 255, 128, 1}, {218, 218, 128, 1}},      // sqrt(2) long
        {{0, 0, 0, 77}, {54, 54, 54, 77}},             // (-1, -1, -1)
    };
    for (const Case& c : cases) {
        Image image = imageOfBytes(1, 1, 4, c.texel);
        renormaliseTexels(image);
        EXPECT_EQ(image.pixels, c.expected)
            << int(c.texel[0]) << " " << int(c.texel[1]) << " " << int(c.texel[2]);
    }
    Image grey = imageOfBytes(2, 1, 1, {10, 20});
    renormaliseTexels(grey);
    EXPECT_EQ(grey.pixels, (Bytes{10, 20})) << "one component holds no vector";
}

// Runs of every length up to three blocks of the widest vector path, in three and four bytes:
// every path and its remainder give the plain arithmetic's bytes.
TEST(NormalMapLevels, TheVectorPathsGiveThePlainBytes) {
    for (int width = 1; width <= 27; ++width) {
        const Image four = noiseImage(width, 1, 4, uint32_t(width));
        Image three = imageOfBytes(width, 1, 3, Bytes(size_t(width) * 3));
        for (int i = 0; i < width; ++i) {
            for (int c = 0; c < 3; ++c) {
                three.pixels[size_t(i) * 3 + c] = four.pixels[size_t(i) * 4 + c];
            }
        }
        Image fourDone = four;
        renormaliseTexels(fourDone);
        renormaliseTexels(three);
        for (int i = 0; i < width; ++i) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(fourDone.pixels[size_t(i) * 4 + c], three.pixels[size_t(i) * 3 + c])
                    << "width " << width << " texel " << i;
            }
            ASSERT_EQ(fourDone.pixels[size_t(i) * 4 + 3], four.pixels[size_t(i) * 4 + 3]);
        }
    }
}

}  // namespace
