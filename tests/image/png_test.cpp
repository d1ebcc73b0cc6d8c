// What the PNG reader makes of each colour type, byte for byte, on hand-made files: the
// components it delivers, the row order and the reduction of 16-bit channels.

#include <gtest/gtest.h>

#include "image/image.h"
#include "tests/image/image_files.h"
#include "tests/support/png_bytes.h"

namespace {
using Bytes = std::vector<uint8_t>;

Image readPicture(const char* name, const PngPicture& picture) {
    return readFileOf(name, pngFile(picture));
}

// Two rows of two pixels; rowsTopDown holds the packed bytes, top row first.
PngPicture twoByTwo(int colorType, int bitDepth, const Bytes& rowsTopDown) {
    PngPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.colorType = colorType;
    picture.bitDepth = bitDepth;
    picture.filteredRows = unfilteredRows(rowsTopDown, rowsTopDown.size() / 2);
    return picture;
}

TEST(ReadPng, DeliversTheComponentsOfEachColourTypeBottomRowFirst) {
    struct Case {
        const char* name;
        PngPicture picture;
        int components;
        Bytes pixels;  // as the Image holds them: bottom row first
    };
    PngPicture palette = twoByTwo(3, 8, {0, 1, 2, 1});
    palette.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    PngPicture paletteAlpha = palette;
    paletteAlpha.transparency = {0, 128};  // entry 2 has none: opaque
    PngPicture greyKey = twoByTwo(0, 8, {5, 9, 9, 5});
    greyKey.transparency = {0, 9};                      // grey 9 is transparent
    PngPicture lowBits = twoByTwo(0, 2, {0x40, 0xC0});  // 2-bit values 1, 0 / 3, 0
    const std::vector<Case> cases = {
        {"grey.png", twoByTwo(0, 8, {1, 2, 3, 4}), 1, {3, 4, 1, 2}},
        {"grey2bit.png", lowBits, 1, {255, 0, 85, 0}},
        {"rgb.png",
         twoByTwo(2, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         3,
         {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}},
        {"rgba.png",
         twoByTwo(6, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
         4,
         {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}},
        // Grey and alpha pairs become red, green, blue and alpha.
        {"greyalpha.png",
         twoByTwo(4, 8, {10, 1, 20, 2, 30, 3, 40, 4}),
         4,
         {30, 30, 30, 3, 40, 40, 40, 4, 10, 10, 10, 1, 20, 20, 20, 2}},
        {"palette.png", palette, 3, {70, 80, 90, 40, 50, 60, 10, 20, 30, 40, 50, 60}},
        {"palettealpha.png",
         paletteAlpha,
         4,
         {70, 80, 90, 255, 40, 50, 60, 128, 10, 20, 30, 0, 40, 50, 60, 128}},
        {"greykey.png", greyKey, 4, {9, 9, 9, 0, 5, 5, 5, 255, 5, 5, 5, 255, 9, 9, 9, 0}},
        // 16-bit channels keep their high byte.
        {"grey16.png",
         twoByTwo(0, 16, {0x12, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x80, 0x01}),
         1,
         {0x00, 0x80, 0x12, 0xFF}},
    };
    for (const Case& c : cases) {
        const Image image = readPicture(c.name, c.picture);
        ASSERT_FALSE(image.empty()) << c.name;
        EXPECT_EQ(image.width, 2) << c.name;
        EXPECT_EQ(image.height, 2) << c.name;
        EXPECT_EQ(image.components, c.components) << c.name;
        EXPECT_FALSE(image.bgrOrder) << c.name;
        EXPECT_EQ(image.pixels, c.pixels) << c.name;
    }
}

TEST(ReadPng, AncillaryChunksWithBadChecksumsAreSkippedAndCriticalOnesRefuse) {
    PngPicture picture = twoByTwo(0, 8, {1, 2, 3, 4});
    Bytes text = pngChunk("tEXt", {'a', 0, 'b'});
    text.back() ^= 1;
    const Bytes header = pngChunk("IHDR", pngHeaderData(2, 2, 8, 0));
    const Bytes data = pngChunk("IDAT", zlibStored(picture.filteredRows));
    const Bytes end = pngChunk("IEND", {});
    const Image withNote = readFileOf("note.png", pngOfChunks({header, text, data, end}));
    EXPECT_EQ(withNote.pixels, (Bytes{3, 4, 1, 2}));

    Bytes badData = data;
    badData.back() ^= 1;
    EXPECT_TRUE(readFileOf("baddata.png", pngOfChunks({header, badData, end})).empty());
}

// Empty ones among them too, which PNG allows, and another chunk between them.
TEST(ReadPng, DataSplitOverSeveralChunksReadsWhole) {
    const Bytes stream = zlibStored(unfilteredRows({1, 2, 3, 4, 5, 6}, 3));
    const Bytes first(stream.begin(), stream.begin() + 5);
    const Bytes second(stream.begin() + 5, stream.end());
    const Image image = readFileOf(
        "split.png",
        pngOfChunks({pngChunk("IHDR", pngHeaderData(3, 2, 8, 0)), pngChunk("IDAT", {}),
                     pngChunk("IDAT", first), pngChunk("tEXt", {'k', 0}), pngChunk("IDAT", second),
                     pngChunk("IDAT", {}), pngChunk("IEND", {})}));
    EXPECT_EQ(image.pixels, (Bytes{4, 5, 6, 1, 2, 3}));
}

}  // namespace

namespace {
TEST(ReadImageFile, ChoosesThePngReaderInAnyCase) {
    const Bytes png = pngFile(twoByTwo(0, 8, {1, 2, 3, 4}));
    for (const char* name : {"EARTH.PNG", "earth.png", "earth.Png"}) {
        EXPECT_EQ(readFileOf(name, png).pixels, (Bytes{3, 4, 1, 2})) << name;
    }
    EXPECT_TRUE(readFileOf("earth.pn", png).empty());
}
}  // namespace
