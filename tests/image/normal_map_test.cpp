// Normal maps from height maps, checked against the gradient arithmetic written out pixel by
// pixel.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>

#include "image/normal_map.h"
#include "image/row_strips.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Rgb = std::array<int, 3>;

Image heightMap(int width, int height, int components, Bytes pixels) {
    return imageOfBytes(width, height, components, std::move(pixels));
}

// The conversion in its plainest form, one pixel at a time through heightAt.
Image scalarNormalMap(const Image& heights, float strength) {
    Image out = heightMap(heights.width, heights.height, 3,
                          Bytes(size_t(heights.width) * size_t(heights.height) * 3));
    auto h = [&](int x, int y) { return int(heightAt(heights, x, y)); };
    for (int y = 0; y < heights.height; ++y) {
        for (int x = 0; x < heights.width; ++x) {
            const int gx = (h(x - 1, y - 1) + 2 * h(x - 1, y) + h(x - 1, y + 1)) -
                           (h(x + 1, y - 1) + 2 * h(x + 1, y) + h(x + 1, y + 1));
            const int gy = (h(x - 1, y - 1) + 2 * h(x, y - 1) + h(x + 1, y - 1)) -
                           (h(x - 1, y + 1) + 2 * h(x, y + 1) + h(x + 1, y + 1));
            const float nx = float(gx) * 0.003921569f * strength;
            const float ny = float(gy) * 0.003921569f * strength;
            const float k = 1.0f / std::sqrt(nx * nx + ny * ny + 1.0f);
            uint8_t* pixel = &out.pixels[(size_t(y) * size_t(heights.width) + size_t(x)) * 3];
            pixel[0] = uint8_t((nx * k + 1.0f) * 0.5f * 255.0f);
            pixel[1] = uint8_t((ny * k + 1.0f) * 0.5f * 255.0f);
            pixel[2] = uint8_t((k + 1.0f) * 0.5f * 255.0f);
        }
    }
    return out;
}

Rgb at(const Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
    return {p[0], p[1], p[2]};
}

TEST(MakeNormalMap, FlatMapsAndZeroStrengthPointStraightUp) {
    const Image flat = heightMap(5, 4, 1, Bytes(20, 173));
    const Image noise = heightMap(5, 4, 1, noiseBytes(20, 3));
    for (const Image* map : {&flat, &noise}) {
        const Image normals = makeNormalMap(*map, map == &flat ? 1.0f : 0.0f);
        ASSERT_EQ(normals.components, 3);
        EXPECT_FALSE(normals.bgrOrder);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(at(normals, x, y), (Rgb{127, 127, 255})) << x << ", " << y;
            }
        }
    }
}

TEST(MakeNormalMap, TiltsTheFourNeighboursOfABrightPixelAwayFromIt) {
    Bytes pixels(7 * 7, 0);
    pixels[3 * 7 + 3] = 255;
    const Image normals = makeNormalMap(heightMap(7, 7, 1, pixels), 1.0f);
    EXPECT_EQ(at(normals, 4, 3), (Rgb{241, 127, 184}));  // right
    EXPECT_EQ(at(normals, 2, 3), (Rgb{13, 127, 184}));   // left
    EXPECT_EQ(at(normals, 3, 4), (Rgb{127, 241, 184}));  // above (the next row)
    EXPECT_EQ(at(normals, 3, 2), (Rgb{127, 13, 184}));   // below
    EXPECT_EQ(at(normals, 3, 3), (Rgb{127, 127, 255}));  // the peak itself is flat
}

TEST(MakeNormalMap, WrapsAroundEveryEdge) {
    // A bright pixel at column 0, row 0 tilts the last column and the last row.
    Bytes pixels(6 * 5, 0);
    pixels[0] = 255;
    const Image normals = makeNormalMap(heightMap(6, 5, 1, pixels), 1.0f);
    EXPECT_EQ(at(normals, 5, 0), (Rgb{13, 127, 184}));  // left of it, across the edge
    EXPECT_EQ(at(normals, 0, 4), (Rgb{127, 13, 184}));  // below it, across the edge
    EXPECT_EQ(at(normals, 1, 0), (Rgb{241, 127, 184}));
    EXPECT_EQ(at(normals, 0, 1), (Rgb{127, 241, 184}));
}

TEST(HeightAt, WrapsOneStepPastEachSideToTheOppositeOne) {
    // 3 x 2, two channels: the first holds 10 * row + column, the second noise.
    const Image heights = heightMap(3, 2, 2, {0, 99, 1, 99, 2, 99, 10, 99, 11, 99, 12, 99});
    struct Case {
        int x, y, height;
    };
    const Case cases[] = {{0, 0, 0},   {2, 1, 12}, {-1, 0, 2},   {3, 0, 0},
                          {0, -1, 10}, {1, 2, 1},  {-1, -1, 12}, {3, 2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(heightAt(heights, c.x, c.y), c.height) << c.x << ", " << c.y;
    }
}

TEST(MakeNormalMap, ReadsOnlyTheFirstChannel) {
    // Colour pixels whose second and third channels are noise: only the first one counts.
    const Bytes grey = noiseBytes(9 * 4, 11);
    Bytes colour = noiseBytes(9 * 4 * 4, 12);
    for (size_t i = 0; i < grey.size(); ++i) {
        colour[i * 4] = grey[i];
    }
    EXPECT_EQ(makeNormalMap(heightMap(9, 4, 4, colour), 1.5f).pixels,
              makeNormalMap(heightMap(9, 4, 1, grey), 1.5f).pixels);
}

// A loader's height map gives its height in the red channel, wherever the file put it: the
// first byte of red-first pixels, the third of blue-first ones, the only one of grey.
TEST(NormalMapFromHeightMap, TakesTheHeightFromTheRedChannelOfAnyLayout) {
    const Bytes red = noiseBytes(23 * 6, 21);
    const Bytes expected = scalarNormalMap(heightMap(23, 6, 1, red), 1.25f).pixels;
    const struct {
        int components;
        bool bgrOrder;
        size_t redAt;
    } layouts[] = {{1, false, 0}, {3, false, 0}, {3, true, 2}, {4, false, 0}, {4, true, 2}};
    for (const auto& layout : layouts) {
        Bytes pixels = noiseBytes(red.size() * size_t(layout.components), 22);
        for (size_t i = 0; i < red.size(); ++i) {
            pixels[i * size_t(layout.components) + layout.redAt] = red[i];
        }
        Image heights = heightMap(23, 6, layout.components, pixels);
        heights.bgrOrder = layout.bgrOrder;
        const Image normals = normalMapFromHeightMap(heights, 1.25f);
        EXPECT_EQ(normals.components, 3);
        EXPECT_FALSE(normals.bgrOrder);
        EXPECT_EQ(normals.pixels, expected)
            << layout.components << " components, bgrOrder " << layout.bgrOrder;
    }
    EXPECT_TRUE(normalMapFromHeightMap(Image(), 1.0f).empty());
}

TEST(MakeNormalMap, GivesTheBytesOfThePlainArithmetic) {
    // Sides around the block size of the fast loop, narrow and odd ones, and a full-size map;
    // strengths that leave every rounding step something to do.
    struct Case {
        int width, height;
    };
    const Case sizes[] = {{1, 1},  {2, 3},  {3, 2},   {15, 4},     {16, 5},
                          {17, 3}, {33, 7}, {64, 64}, {2048, 1024}};
    for (const Case& size : sizes) {
        const Image heights = heightMap(size.width, size.height, 1,
                                        noiseBytes(size_t(size.width) * size_t(size.height),
                                                   uint32_t(size.width + size.height)));
        const bool large = size.width > 100;
        for (const float strength : {1.0f, 0.37f, 2.5f, -1.0f, 10.0f}) {
            if (large && strength != 1.0f) {
                continue;  // one pass over the full-size map is enough
            }
            const Image fast = makeNormalMap(heights, strength);
            const Image plain = scalarNormalMap(heights, strength);
            ASSERT_EQ(fast.pixels, plain.pixels)
                << size.width << "x" << size.height << " strength " << strength;
        }
    }
}

TEST(MakeNormalMap, GivesTheSameBytesOnAnyNumberOfStrips) {
    // Heights that do not divide among the threads, fewer rows than threads, a single row or
    // column, and a map large enough for the default to use several threads.
    struct Case {
        int width, height;
    };
    const Case sizes[] = {{1, 1}, {5, 1}, {1, 5}, {3, 2}, {17, 7}, {40, 13}, {33, 97}, {512, 301}};
    for (const Case& size : sizes) {
        const Image heights = heightMap(size.width, size.height, 3,
                                        noiseBytes(size_t(size.width) * size_t(size.height) * 3,
                                                   uint32_t(size.width * 7 + size.height)));
        const Image plain = scalarNormalMap(heights, 1.7f);
        for (int threads : {1, 2, 3, 4, 6, 7, 8, 64}) {
            const Image strips = makeNormalMap(heights, 1.7f, threads);
            EXPECT_EQ(strips.width, size.width);
            EXPECT_EQ(strips.height, size.height);
            ASSERT_EQ(strips.pixels, plain.pixels)
                << size.width << "x" << size.height << " on " << threads << " threads";
        }
        EXPECT_EQ(makeNormalMap(heights, 1.7f).pixels, plain.pixels);
    }
}

TEST(ForEachRowStrip, CoversEveryRowOnceInStripsOfNearlyEqualHeight) {
    for (int rows : {1, 2, 7, 8, 9, 100}) {
        for (int threads : {1, 3, 4, 8, 200}) {
            std::vector<std::atomic<int>> visits(static_cast<size_t>(rows));
            std::atomic<int> strips{0}, shortest{rows}, tallest{0};
            forEachRowStrip(rows, threads, [&](int first, int end) {
                ++strips;
                shortest = std::min(shortest.load(), end - first);
                tallest = std::max(tallest.load(), end - first);
                for (int row = first; row < end; ++row) {
                    ++visits[size_t(row)];
                }
            });
            const std::string what = std::to_string(rows) + " rows, " + std::to_string(threads);
            EXPECT_EQ(strips, std::min(rows, threads)) << what;
            EXPECT_LE(tallest - shortest, 1) << what;
            for (const std::atomic<int>& count : visits) {
                EXPECT_EQ(count, 1) << what;
            }
        }
    }
}

// Held long enough, M makes the strength as large as a float goes. Every tilted normal then
// lies flat, as at any strength where its length overflows; the gradient's own overflow must
// not turn into NaN and from there into bytes of no meaning.
TEST(MakeNormalMap, AnyFiniteStrengthGivesTheFlatLimitOfTheStrongOnes) {
    const Image heights = noiseImage(37, 9, 1, 3);
    const Image strong = makeNormalMap(heights, 1e25f);
    ASSERT_FALSE(strong.empty());
    EXPECT_EQ(strong.pixels, scalarNormalMap(heights, 1e25f).pixels);
    for (const float strength : {1e30f, 1e35f, 3.4e38f, -3.4e38f}) {
        EXPECT_EQ(makeNormalMap(heights, strength).pixels, strong.pixels) << strength;
    }
    for (size_t i = 0; i < strong.pixels.size(); i += 3) {
        const bool flat =
            strong.pixels[i] == 127 && strong.pixels[i + 1] == 127 && strong.pixels[i + 2] == 127;
        const bool up =
            strong.pixels[i] == 127 && strong.pixels[i + 1] == 127 && strong.pixels[i + 2] == 255;
        EXPECT_TRUE(flat || up) << "pixel " << i / 3;
    }
}

TEST(MakeNormalMap, EmptyInEmptyOut) {
    EXPECT_TRUE(makeNormalMap(Image{}, 1.0f).empty());
}
}  // namespace
