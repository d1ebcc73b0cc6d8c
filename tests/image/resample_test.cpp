// Stretching to power-of-two sides, halving and the size limit.

#include <gtest/gtest.h>

#include "image/resample.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;

Image imageOf(int width, int height, int components, Bytes pixels, bool bgr = false) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = components;
    image.bgrOrder = bgr;
    image.pixels = std::move(pixels);
    return image;
}

Image noiseImage(int width, int height, int components, bool bgr = false) {
    return imageOf(width, height, components,
                   noiseBytes(size_t(width) * size_t(height) * size_t(components),
                              uint32_t(width * 7 + height)),
                   bgr);
}

TEST(FitTextureSize, StretchesToPowersOfTwoThenHalvesToTheLimit) {
    struct Case {
        int width, height, limit;
        int fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {256, 256, 2048, 256, 256}, {300, 200, 2048, 512, 256},  {1, 1, 2048, 1, 1},
        {64, 1, 2048, 64, 1},       {257, 3, 2048, 512, 4},      {1, 3, 2048, 1, 4},
        {512, 256, 256, 256, 256},  {2048, 1024, 512, 512, 512}, {513, 513, 512, 512, 512},
        {2048, 1, 512, 512, 1},     {1, 2048, 512, 1, 512},      {300, 200, 0, 512, 256},
    };
    for (const Case& c : cases) {
        for (const int components : {1, 3, 4}) {
            Image image = noiseImage(c.width, c.height, components, components > 1);
            ASSERT_TRUE(fitTextureSize(image, c.limit)) << c.width << "x" << c.height;
            EXPECT_EQ(image.width, c.fittedWidth) << c.width << "x" << c.height;
            EXPECT_EQ(image.height, c.fittedHeight) << c.width << "x" << c.height;
            EXPECT_EQ(image.components, components);
            EXPECT_EQ(image.bgrOrder, components > 1);
            EXPECT_EQ(image.pixels.size(),
                      size_t(c.fittedWidth) * size_t(c.fittedHeight) * size_t(components));
        }
    }
}

TEST(FitTextureSize, PowerOfTwoImagesPassUntouched) {
    const Image original = noiseImage(256, 64, 3);
    Image image = original;
    ASSERT_TRUE(fitTextureSize(image, 256));
    EXPECT_EQ(image.pixels, original.pixels);
}

TEST(FitTextureSize, StretchesFirstThenAveragesBothSidesBeforeTheWidthAlone) {
    // 3 x 3 under 2: stretched to 4 x 4, which repeats the last row and column (sample
    // positions 0, 1, 2, 3), then averaged down by both sides with truncation. Top row first:
    //   70 81 90 90
    //   70 81 90 90    (70 + 81 + 70 + 81) >> 2 = 75,  (90 + 90 + 90 + 90) >> 2 = 90
    //   40 50 61 61
    //   10 20 30 30    (10 + 20 + 40 + 50) >> 2 = 30,  (30 + 30 + 61 + 61) >> 2 = 45
    Image square = imageOf(3, 3, 1, {10, 20, 30, 40, 50, 61, 70, 81, 90});
    ASSERT_TRUE(fitTextureSize(square, 2));
    EXPECT_EQ(square.width, 2);
    EXPECT_EQ(square.height, 2);
    EXPECT_EQ(square.pixels, (Bytes{30, 45, 75, 90}));

    // 8 x 4 under 2 (rows of 8, bottom row first): one halving of both sides to 4 x 2, then
    // one of the width.
    //   both:  (1 + 2 + 3 + 5) >> 2 = 2,       (10 + 20 + 30 + 43) >> 2 = 25,
    //          (100 + 101 + 102 + 104) >> 2 = 101, (50 + 53 + 60 + 61) >> 2 = 56,
    //          (7 + 7 + 8 + 9) >> 2 = 7,       (200 + 201 + 202 + 203) >> 2 = 201,
    //          (9 + 9 + 11 + 12) >> 2 = 10,    (0 + 255 + 1 + 254) >> 2 = 127
    //   width: (2 + 25) >> 1 = 13, (101 + 56) >> 1 = 78, (7 + 201) >> 1 = 104,
    //          (10 + 127) >> 1 = 68
    // The width first would give 14 for the first pixel.
    Image wide =
        imageOf(8, 4, 1, {1, 2, 10,  20,  100, 101, 50, 53,  3, 5, 30,  43,  102, 104, 60, 61,
                          7, 7, 200, 201, 9,   9,   0,  255, 8, 9, 202, 203, 11,  12,  1,  254});
    ASSERT_TRUE(fitTextureSize(wide, 2));
    EXPECT_EQ(wide.width, 2);
    EXPECT_EQ(wide.height, 2);
    EXPECT_EQ(wide.pixels, (Bytes{13, 78, 104, 68}));
}

// The fit runs its steps row by row without holding the pictures between them; the bytes are
// those of the steps done one after another on whole pictures.
TEST(FitTextureSize, EqualsItsStepsDoneOneAfterAnother) {
    struct Case {
        int width, height, limit;
    };
    const Case cases[] = {{300, 200, 64},  {513, 513, 128}, {1000, 70, 32}, {70, 1000, 32},
                          {1024, 512, 64}, {33, 2, 4},      {5, 300, 8},    {2, 2, 1}};
    for (const Case& c : cases) {
        for (const int components : {1, 3, 4}) {
            const Image source = noiseImage(c.width, c.height, components);
            Image expected = source;
            int width = 1, height = 1;
            while (width < c.width) {
                width *= 2;
            }
            while (height < c.height) {
                height *= 2;
            }
            if (width != c.width || height != c.height) {
                expected = resampleBilinear(expected, width, height);
            }
            while (expected.width > c.limit && expected.height > c.limit) {
                expected = halveBoth(expected);
            }
            while (expected.width > c.limit) {
                expected = halveWidth(expected);
            }
            while (expected.height > c.limit) {
                expected = halveHeight(expected);
            }
            Image fitted = source;
            ASSERT_TRUE(fitTextureSize(fitted, c.limit));
            EXPECT_EQ(fitted.width, expected.width) << c.width << "x" << c.height;
            EXPECT_EQ(fitted.height, expected.height) << c.width << "x" << c.height;
            EXPECT_EQ(fitted.pixels, expected.pixels)
                << c.width << "x" << c.height << "x" << components << " within " << c.limit;
        }
    }
}

TEST(FitTextureSize, RefusesAnEmptyImage) {
    Image image;
    EXPECT_FALSE(fitTextureSize(image, 512));
}

TEST(ResampleBilinear, InterpolatesAndRepeatsTheLastRowAndColumn) {
    // Half-way between 0 and 255 is 127.5, truncated to 127. Sample positions of 5 outputs
    // over a side of 2: 0, 0.5, 1, 1.5, 2.
    const Image line = imageOf(2, 1, 1, {0, 255});
    EXPECT_EQ(resampleBilinear(line, 5, 1).pixels, (Bytes{0, 127, 255, 255, 255}));

    // p, q, r stretched to four gives p, q, r, r (positions 0, 1, 2, 3).
    const Image row = imageOf(3, 1, 1, {10, 20, 30});
    EXPECT_EQ(resampleBilinear(row, 4, 1).pixels, (Bytes{10, 20, 30, 30}));

    // The same down a column, with three channels kept apart.
    const Image column = imageOf(1, 3, 3, {10, 11, 12, 20, 21, 22, 30, 31, 32}, true);
    const Image tall = resampleBilinear(column, 1, 4);
    EXPECT_EQ(tall.pixels, (Bytes{10, 11, 12, 20, 21, 22, 30, 31, 32, 30, 31, 32}));
    EXPECT_TRUE(tall.bgrOrder);

    // Both axes at once: the centre of a 2 x 2 block, (0 + 100 + 200 + 40) / 4 = 85.
    const Image square = imageOf(2, 2, 1, {0, 100, 200, 40});
    const Image stretched = resampleBilinear(square, 5, 5);
    EXPECT_EQ(stretched.pixels[5 + 1], 85);
    EXPECT_EQ(stretched.pixels[0], 0);
    EXPECT_EQ(stretched.pixels[24], 40);  // the far corner repeats the last pixel
}

TEST(Halving, AveragesWithTruncation) {
    const Image square = imageOf(2, 2, 1, {1, 2, 3, 4});
    EXPECT_EQ(halveBoth(square).pixels, Bytes{2});  // 10 >> 2
    EXPECT_EQ(halveWidth(square).pixels, (Bytes{1, 3}));
    EXPECT_EQ(halveHeight(square).pixels, (Bytes{2, 3}));

    // Channels stay apart; an odd side drops its last column or row.
    const Image pixels = imageOf(3, 1, 2, {0, 255, 255, 254, 9, 9}, true);
    const Image halved = halveWidth(pixels);
    EXPECT_EQ(halved.width, 1);
    EXPECT_EQ(halved.components, 2);
    EXPECT_TRUE(halved.bgrOrder);
    EXPECT_EQ(halved.pixels, (Bytes{127, 254}));
}

TEST(Halving, NeedsTwoPixelsOnEveryHalvedSide) {
    const Image row = imageOf(4, 1, 1, {1, 2, 3, 4});
    EXPECT_TRUE(halveHeight(row).empty());
    EXPECT_TRUE(halveBoth(row).empty());
    EXPECT_EQ(halveWidth(row).pixels, (Bytes{1, 3}));
    EXPECT_TRUE(halveWidth(Image{}).empty());
    EXPECT_TRUE(resampleBilinear(Image{}, 4, 4).empty());
}
}  // namespace
