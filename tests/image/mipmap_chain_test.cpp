// Mipmap levels built on the CPU, against the rounding written out texel by texel.

#include <gtest/gtest.h>

#include "image/mipmap_chain.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The halving in its plainest form: the two horizontal pairs averaged, each rounded half up,
// then their results averaged the same way; a side of 1 pairs a texel with itself.
Image plainHalf(const Image& level) {
    const int w = std::max(1, level.width / 2), h = std::max(1, level.height / 2);
    const int c = level.components;
    Image out = imageOfBytes(w, h, c, Bytes(size_t(w) * size_t(h) * size_t(c)));
    auto p = [&](int x, int y, int k) {
        x = std::min(x, level.width - 1);
        y = std::min(y, level.height - 1);
        return int(
            level.pixels[(size_t(y) * size_t(level.width) + size_t(x)) * size_t(c) + size_t(k)]);
    };
    auto average = [](int a, int b) { return (a + b + 1) / 2; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < c; ++k) {
                const int below = average(p(2 * x, 2 * y, k), p(2 * x + 1, 2 * y, k));
                const int above = average(p(2 * x, 2 * y + 1, k), p(2 * x + 1, 2 * y + 1, k));
                out.pixels[(size_t(y) * size_t(w) + size_t(x)) * size_t(c) + size_t(k)] =
                    uint8_t(average(below, above));
            }
        }
    }
    return out;
}

TEST(NextMipmapLevel, AveragesThePairsFirstAndRoundsEachStepHalfUp) {
    struct Case {
        Bytes block;  // bottom-left, bottom-right, top-left, top-right
        int expected;
    };
    const Case cases[] = {
        {{0, 1, 0, 0}, 1},  // pairs 1 and 0; a rounded box filter, (1 + 2) / 4, gives 0
        {{1, 0, 0, 0}, 1},  // either texel of a pair
        {{0, 0, 1, 0}, 1},  // either pair
        {{1, 1, 1, 0}, 1},  // pairs 1 and 1; the box filter gives 1 as well
        {{254, 255, 255, 255}, 255}, {{0, 0, 0, 0}, 0}, {{10, 20, 31, 40}, 26},  // pairs 15 and 36
        {{0, 1, 1, 2}, 2},  // pairs 1 and 2; the box filter gives 1
    };
    for (const Case& c : cases) {
        const Image half = nextMipmapLevel(imageOfBytes(2, 2, 1, c.block));
        ASSERT_EQ(half.width, 1);
        ASSERT_EQ(half.height, 1);
        EXPECT_EQ(half.pixels[0], c.expected) << int(c.block[0]) << " " << int(c.block[1]) << " "
                                              << int(c.block[2]) << " " << int(c.block[3]);
    }
}

TEST(NextMipmapLevel, GivesThePlainArithmeticForEveryShapeAndTexelSize) {
    // Widths up to 64 take the vector paths with and without a scalar remainder; sides of 1
    // pair texels with themselves.
    const int sides[] = {1, 2, 4, 8, 16, 32, 64};
    for (int components : {1, 3, 4}) {
        for (int w : sides) {
            for (int h : {1, 2, 8}) {
                const Image level = imageOfBytes(
                    w, h, components,
                    noiseBytes(size_t(w) * size_t(h) * size_t(components), uint32_t(w * h)));
                const Image half = nextMipmapLevel(level);
                const Image expected = plainHalf(level);
                ASSERT_EQ(half.width, expected.width);
                ASSERT_EQ(half.height, expected.height);
                EXPECT_EQ(half.components, components);
                EXPECT_EQ(half.pixels, expected.pixels) << w << " x " << h << " x " << components;
            }
        }
    }
}

TEST(BuildMipmapChain, RunsDownToOneByOneAndRefusesOtherSides) {
    Image base = noiseImage(16, 4, 3, 9);
    base.bgrOrder = true;
    const std::vector<Image> levels = buildMipmapChain(base);
    const int expectedSides[][2] = {{8, 2}, {4, 1}, {2, 1}, {1, 1}};
    ASSERT_EQ(levels.size(), 4u);
    Image previous = base;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].width, expectedSides[i][0]);
        EXPECT_EQ(levels[i].height, expectedSides[i][1]);
        EXPECT_TRUE(levels[i].bgrOrder);
        EXPECT_EQ(levels[i].pixels, plainHalf(previous).pixels) << "level " << i + 1;
        previous = levels[i];
    }
    EXPECT_TRUE(buildMipmapChain(imageOfBytes(1, 1, 1, {7})).empty());  // nothing below 1 x 1
    EXPECT_TRUE(buildMipmapChain(imageOfBytes(6, 4, 1, Bytes(24))).empty());
    EXPECT_TRUE(buildMipmapChain(imageOfBytes(4, 3, 1, Bytes(12))).empty());
    EXPECT_TRUE(buildMipmapChain(Image{}).empty());
    EXPECT_TRUE(nextMipmapLevel(imageOfBytes(6, 2, 1, Bytes(12))).empty());
}

TEST(WithFourByteTexels, PadsColourTexelsWithOpaqueAlphaInTheSameOrder) {
    Image rgb = imageOfBytes(2, 1, 3, {1, 2, 3, 4, 5, 6});
    rgb.bgrOrder = true;
    const Image wide = withFourByteTexels(rgb);
    EXPECT_EQ(wide.components, 4);
    EXPECT_TRUE(wide.bgrOrder);
    EXPECT_EQ(wide.pixels, (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
    const Image grey = imageOfBytes(2, 1, 1, {8, 9});
    EXPECT_EQ(withFourByteTexels(grey).pixels, grey.pixels);
}

// Wide enough for the four-texel shuffles, with sizes that leave every length of tail.
TEST(WithFourByteTexels, EveryTexelOfALargerImageKeepsItsBytes) {
    for (int width : {6, 7, 8, 9, 37}) {
        Bytes bytes(size_t(width) * 5 * 3);
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = uint8_t(i * 37 + 11);
        }
        const Image wide = withFourByteTexels(imageOfBytes(width, 5, 3, bytes));
        ASSERT_EQ(wide.pixels.size(), size_t(width) * 5 * 4) << width;
        for (size_t texel = 0; texel < size_t(width) * 5; ++texel) {
            for (size_t k = 0; k < 3; ++k) {
                ASSERT_EQ(wide.pixels[4 * texel + k], bytes[3 * texel + k])
                    << width << " " << texel;
            }
            ASSERT_EQ(wide.pixels[4 * texel + 3], 255) << width << " " << texel;
        }
    }
}
}  // namespace
