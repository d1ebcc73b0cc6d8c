// What each reader makes of the details of its format, on hand-made files.

#include <gtest/gtest.h>

#include <cstdio>

#include "image/image.h"
#include "tests/image/file_builders.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes jpegBytes() {
    const std::string path = scratchPath("source.jpg");
    makeWithMagick(path, 8, 8, "rgb", noiseBytes(8 * 8 * 3, 5));
    return readBytes(path);
}

TEST(ReadImageFile, ChoosesTheReaderByTheExtension) {
    const Bytes jpeg = jpegBytes();
    ASSERT_FALSE(jpeg.empty());
    struct Case {
        const char* name;
        bool read;
    };
    const Case cases[] = {
        {"EARTH.JPG", true},
        {"earth.jpeg", true},
        {"earth.Jpg", true},
        {"earth.jpegx", true},  // only the first four characters of the extension count
        {"earth.png", false},   // the PNG reader, which rejects a JPEG
        {"earth", false},
        {"earth.", false},
        {"earth.bmp", false},  // the BMP reader, which rejects a JPEG
        {"x.jpg.txt", false},
    };
    for (const Case& c : cases) {
        const Image image = readFileOf(c.name, jpeg);
        EXPECT_EQ(!image.empty(), c.read) << c.name;
    }
}

TEST(ReadBmp, KeepsUnpaddedRowsAsReadAndRepacksPaddedOnes) {
    // Two rows of blue-green-red pixels 10 20 30, 11 21 31, ...
    Bytes rows4, rows3, expected3;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const uint8_t b = uint8_t(10 + x + 4 * y);
            rows4.insert(rows4.end(), {b, uint8_t(b + 10), uint8_t(b + 20)});
            if (x < 3) {
                rows3.insert(rows3.end(), {b, uint8_t(b + 10), uint8_t(b + 20)});
                expected3.insert(expected3.end(), {uint8_t(b + 20), uint8_t(b + 10), b});
            }
        }
        rows3.insert(rows3.end(), 3, 0x99);  // 9 bytes padded to 12
    }
    const Image wide = readFileOf("wide.bmp", bmpFile({4, 2, 24}, {}, rows4));
    EXPECT_TRUE(wide.bgrOrder);
    EXPECT_EQ(wide.components, 3);
    EXPECT_EQ(wide.pixels, rows4);

    const Image narrow = readFileOf("narrow.bmp", bmpFile({3, 2, 24}, {}, rows3));
    EXPECT_FALSE(narrow.bgrOrder);
    EXPECT_EQ(narrow.pixels, expected3);
}

TEST(ReadBmp, TakesAlphaFromTheFourthByteOf32BitPixels) {
    const Bytes rows = {1, 2, 3, 200, 4, 5, 6, 0};
    const Image image = readFileOf("alpha.bmp", bmpFile({2, 1, 32}, {}, rows));
    EXPECT_EQ(image.components, 4);
    EXPECT_TRUE(image.bgrOrder);
    EXPECT_EQ(image.pixels, rows);
}

TEST(ReadBmp, ReadsPaletteIndicesFromTheMostSignificantBitsFirst) {
    // Palette: 0 black, 1 blue-green-red 10 20 30 (so red 30).
    const Bytes palette2 = {0, 0, 0, 0, 10, 20, 30, 0};
    // 9 pixels of 1 bit: bytes 0b00000001, 0b10000000 -> pixels 7 and 8 set; row of 4 bytes.
    const Image one = readFileOf("one.bmp", bmpFile({9, 1, 1}, palette2, {0x01, 0x80, 0, 0}));
    ASSERT_EQ(one.pixels.size(), 27u);
    for (int x = 0; x < 9; ++x) {
        const bool set = x == 7 || x == 8;
        EXPECT_EQ(one.pixels[size_t(x) * 3], set ? 30 : 0) << "pixel " << x;
    }
    EXPECT_EQ(Bytes(one.pixels.begin() + 24, one.pixels.end()), (Bytes{30, 20, 10}));

    // 4 bits with biClrUsed 0: all 16 entries precede the rows; entry i has red 16 * i.
    Bytes palette16;
    for (int i = 0; i < 16; ++i) {
        palette16.insert(palette16.end(), {0, 0, uint8_t(16 * i), 0});
    }
    const Image four = readFileOf("four.bmp", bmpFile({3, 1, 4}, palette16, {0xF1, 0x20, 0, 0}));
    ASSERT_EQ(four.pixels.size(), 9u);
    EXPECT_EQ(four.pixels[0], 240);  // high nibble first
    EXPECT_EQ(four.pixels[3], 16);
    EXPECT_EQ(four.pixels[6], 32);
}

// An index at or past biClrUsed has no entry. The reader's palette buffer is not cleared
// between files, so the file read just before, straight from memory with nothing in between,
// fills it with one bright colour: an entry taken from past the short palette would show it.
TEST(ReadBmp, IndicesPastAShortPaletteAreBlack) {
    Bytes bright;
    for (int i = 0; i < 256; ++i) {
        bright.insert(bright.end(), {200, 150, 100, 0});
    }
    Bytes full = bmpFile({4, 1, 8}, bright, {0, 1, 2, 255});
    BmpFields fields{4, 1, 8};
    fields.colorsUsed = 2;
    Bytes shortened = bmpFile(fields, {1, 2, 3, 0, 4, 5, 6, 0}, {0, 1, 2, 255});
    std::FILE* fullFile = fmemopen(full.data(), full.size(), "rb");
    std::FILE* shortFile = fmemopen(shortened.data(), shortened.size(), "rb");
    ASSERT_TRUE(fullFile && shortFile);
    ImageProblem firstProblem, problem;
    const Image first = readBmp(fullFile, firstProblem);
    const Image image = readBmp(shortFile, problem);
    std::fclose(fullFile);
    std::fclose(shortFile);
    EXPECT_EQ(first.pixels.size(), 12u);
    EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 6, 5, 4, 0, 0, 0, 0, 0, 0}));
}

TEST(ReadBmp, FindsPixelsAfterALongerInfoHeaderWhereTheFileSaysTheyAre) {
    const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    struct Case {
        uint32_t infoSize;
        uint32_t gap;
    };
    for (const Case c : {Case{108, 0}, Case{124, 0}, Case{124, 16}, Case{56, 4}}) {
        BmpFields fields{4, 1, 24};
        fields.infoSize = c.infoSize;
        fields.gapBeforePixels = c.gap;
        const Image image = readFileOf("long.bmp", bmpFile(fields, {}, rows));
        EXPECT_EQ(image.pixels, rows) << c.infoSize << " / " << c.gap;
    }
    // A palette follows the longer header directly.
    BmpFields paletted{2, 1, 8};
    paletted.infoSize = 124;
    paletted.colorsUsed = 2;
    const Image image =
        readFileOf("longpal.bmp", bmpFile(paletted, {1, 2, 3, 0, 4, 5, 6, 0}, {1, 0, 0, 0}));
    EXPECT_EQ(image.pixels, (Bytes{6, 5, 4, 3, 2, 1}));
}

TEST(ReadBmp, A40ByteHeaderTakesThePixelsRightAfterThePalette) {
    // bfOffBits points 4 bytes further; the classic layout reads the gap as the first pixels.
    BmpFields fields{4, 1, 24};
    fields.gapBeforePixels = 4;
    const Image image =
        readFileOf("gap40.bmp", bmpFile(fields, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_EQ(image.pixels.size(), 12u);
    EXPECT_EQ(Bytes(image.pixels.begin(), image.pixels.begin() + 5),
              (Bytes{0xEE, 0xEE, 0xEE, 0xEE, 1}));
}

TEST(ReadTga, DecodesRunAndRawPackets) {
    // 0x80: one pixel once; 0xFF: one pixel 128 times; 0x00: one raw pixel. 130 pixels.
    const Bytes data = {0x80, 1, 2, 3, 0xFF, 4, 5, 6, 0x00, 7, 8, 9};
    TgaFields fields{10, 130, 1, 24};
    const Image image = readFileOf("packets.tga", tgaFile(fields, data));
    ASSERT_EQ(image.pixels.size(), 130u * 3);
    EXPECT_FALSE(image.bgrOrder);
    EXPECT_EQ(Bytes(image.pixels.begin(), image.pixels.begin() + 3), (Bytes{3, 2, 1}));
    for (size_t i = 1; i <= 128; ++i) {
        ASSERT_EQ(Bytes(image.pixels.begin() + long(3 * i), image.pixels.begin() + long(3 * i + 3)),
                  (Bytes{6, 5, 4}))
            << "pixel " << i;
    }
    EXPECT_EQ(Bytes(image.pixels.end() - 3, image.pixels.end()), (Bytes{9, 8, 7}));
}

TEST(ReadTga, Expands16BitPixelsToFiveBitsAChannel) {
    // 0x7FFF, 0x8000, 0x7C00 (red only), 0x001F (blue only); raw and as one run each.
    const Bytes expected = {248, 248, 248, 0, 0, 0, 248, 0, 0, 0, 0, 248};
    const Image raw = readFileOf(
        "16.tga", tgaFile({2, 4, 1, 16}, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x7C, 0x1F, 0x00}));
    EXPECT_EQ(raw.components, 3);
    EXPECT_EQ(raw.pixels, expected);
    const Image runs =
        readFileOf("16rle.tga", tgaFile({10, 4, 1, 16}, {0x80, 0xFF, 0x7F, 0x80, 0x00, 0x80, 0x80,
                                                         0x00, 0x7C, 0x00, 0x1F, 0x00}));
    EXPECT_EQ(runs.components, 3);
    EXPECT_EQ(runs.pixels, expected);
}

TEST(ReadTga, ReadsEightBitGreyRawAndRunLength) {
    const Image raw = readFileOf("grey.tga", tgaFile({3, 3, 2, 8}, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(raw.components, 1);
    EXPECT_FALSE(raw.bgrOrder);
    EXPECT_EQ(raw.pixels, (Bytes{1, 2, 3, 4, 5, 6}));
    const Image top = readFileOf("greytop.tga", tgaFile({3, 3, 2, 8, 0x20}, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(top.pixels, (Bytes{4, 5, 6, 1, 2, 3}));
    // A run of three 9s, then a raw packet of one 7.
    const Image runs = readFileOf("greyrle.tga", tgaFile({11, 4, 1, 8}, {0x82, 9, 0x00, 7}));
    EXPECT_EQ(runs.components, 1);
    EXPECT_FALSE(runs.bgrOrder);
    EXPECT_EQ(runs.pixels, (Bytes{9, 9, 9, 7}));
}

TEST(ReadTga, SkipsIdAndColourMapAndHonoursTheTopLeftOrigin) {
    // Two rows of one pixel: file order top (1 2 3) then bottom (4 5 6).
    TgaFields fields{2, 1, 2, 24, 0x20, 5, 1, 3, 24};
    const Image image = readFileOf("map.tga", tgaFile(fields, {1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(image.bgrOrder);
    EXPECT_EQ(image.pixels, (Bytes{4, 5, 6, 1, 2, 3}));
    fields.descriptor = 0;  // bottom-left: file order is row order
    EXPECT_EQ(readFileOf("map.tga", tgaFile(fields, {1, 2, 3, 4, 5, 6})).pixels,
              (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(ReadJpeg, GreyFileGivesOneComponentWithTheBottomRowFirst) {
    // Top half black, bottom half white: flat areas decode exactly.
    Bytes top(16 * 16, 0);
    std::fill(top.begin() + 8 * 16, top.end(), 255);
    const std::string path = scratchPath("halves.jpg");
    makeWithMagick(path, 16, 16, "gray", top, "-quality 95");
    const Image image = readImageFile(path);
    ASSERT_EQ(image.components, 1);
    ASSERT_EQ(image.pixels.size(), 256u);
    EXPECT_FALSE(image.bgrOrder);
    EXPECT_GE(image.pixels[0], 250);  // bottom row: white
    EXPECT_LE(image.pixels[255], 5);  // top row: black
}

TEST(WriteBmp, PadsRowsAndFillsTheSizeFields) {
    struct Case {
        int width;
        size_t fileSize;
        uint32_t imageSize;
    };
    for (const Case c : {Case{3, 78, 24}, Case{4, 78, 24}, Case{1, 62, 8}}) {
        for (const bool bgr : {false, true}) {
            Image image;
            image.width = c.width;
            image.height = 2;
            image.components = 3;
            image.bgrOrder = bgr;
            image.pixels = noiseBytes(size_t(c.width) * 6, uint32_t(c.width));
            const std::string path = scratchPath("written.bmp");
            ASSERT_TRUE(writeBmp(image, path));
            const Bytes file = readBytes(path);
            ASSERT_EQ(file.size(), c.fileSize) << c.width;
            EXPECT_EQ(file[2] | file[3] << 8, int(c.fileSize));
            EXPECT_EQ(file[34] | file[35] << 8, int(c.imageSize));
            EXPECT_EQ(file[10], 54);
            EXPECT_EQ(file[28], 24);
            // What is written reads back as the same picture.
            Image back = readBmp(path);
            swapRedBlue(back);
            swapRedBlue(image);
            EXPECT_EQ(back.pixels, image.pixels) << c.width;
        }
    }
}

TEST(WriteBmp, WritesNothingItCannot) {
    Image grey;
    grey.width = grey.height = grey.components = 1;
    grey.pixels = {7};
    EXPECT_FALSE(writeBmp(grey, scratchPath("grey.bmp")));
    EXPECT_FALSE(writeBmp(Image{}, scratchPath("empty.bmp")));
    Image colour = grey;
    colour.components = 3;
    colour.pixels = {1, 2, 3};
    EXPECT_FALSE(writeBmp(colour, scratchPath("no-such-folder/x.bmp")));
}

TEST(PixelOrder, SwapRedBlueAndFlipRows) {
    Image image;
    image.width = 1;
    image.height = 3;
    image.components = 4;
    image.bgrOrder = true;
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    flipRows(image);
    EXPECT_EQ(image.pixels, (Bytes{9, 10, 11, 12, 5, 6, 7, 8, 1, 2, 3, 4}));
    swapRedBlue(image);
    EXPECT_FALSE(image.bgrOrder);
    EXPECT_EQ(image.pixels, (Bytes{11, 10, 9, 12, 7, 6, 5, 8, 3, 2, 1, 4}));
    swapRedBlue(image);  // already red first: unchanged
    EXPECT_EQ(image.pixels, (Bytes{11, 10, 9, 12, 7, 6, 5, 8, 3, 2, 1, 4}));

    Image grey;
    grey.width = 2;
    grey.height = 1;
    grey.components = 1;
    grey.bgrOrder = true;
    grey.pixels = {1, 2};
    swapRedBlue(grey);  // fewer than three channels: nothing to exchange
    EXPECT_TRUE(grey.bgrOrder);
    EXPECT_EQ(grey.pixels, (Bytes{1, 2}));
}
}  // namespace
