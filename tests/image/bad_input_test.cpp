// Malformed files: every reader returns an empty Image and stays inside its buffers (the
// sanitizer build checks the latter).

#include <gtest/gtest.h>

#include <climits>

#include "image/image.h"
#include "tests/image/file_builders.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;

struct BadFile {
    const char* what;
    const char* name;
    Bytes bytes;
};

BmpFields bmp(int32_t width, int32_t height, uint16_t bits) {
    // Fields not set here keep the defaults of BmpFields, so an entry in the table differs only in
    // what it names.
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = bits;
    return fields;
}

// Takes the fields by value and returns the changed copy, so this and withCompression can be
// wrapped around bmp() inside a table entry.
BmpFields withColors(BmpFields fields, uint32_t colors) {
    fields.colorsUsed = colors;
    return fields;
}

BmpFields withCompression(BmpFields fields, uint32_t compression) {
    fields.compression = compression;
    return fields;
}

Bytes palette(int entries) {
    // A BMP palette entry takes four bytes. The colours are arbitrary, as only the number of
    // entries matters to these cases.
    return Bytes(size_t(entries) * 4, 0x40);
}

std::vector<BadFile> badFiles() {
    // One row of four 24-bit pixels, 4 x 3 = 12 bytes, which needs no padding. A 4 x 1 file is
    // thus complete apart from its named defect, and the 4 x 2 one lacks its second row.
    const Bytes row24(12, 1);
    // Several entries aim at arithmetic: 65536 x 65536 is 2 to the 32nd and wraps to 0 in 32 bits,
    // and INT_MIN has no positive counterpart in an int. Palettes go beyond the 2, 16 and 256
    // colours their bit depths can index. In run-length TGA data the high bit marks a run and the
    // low seven bits hold the count less one, so 0x82 repeats a pixel three times in an image of
    // two, and the raw packet 0x01 brings two pixels for one.
    return {
        {"not a bitmap", "text.bmp", Bytes{'B', 'X', 1, 2, 3}},
        {"BMP shorter than its headers", "short.bmp", Bytes(40, 'B')},
        {"zero width", "w0.bmp", bmpFile(bmp(0, 1, 24), {}, row24)},
        {"negative width", "wneg.bmp", bmpFile(bmp(-4, 1, 24), {}, row24)},
        {"negative height (top-down rows)", "hneg.bmp", bmpFile(bmp(4, -1, 24), {}, row24)},
        {"INT_MIN height", "hmin.bmp", bmpFile(bmp(4, INT_MIN, 24), {}, row24)},
        {"16 bits", "b16.bmp", bmpFile(bmp(4, 1, 16), {}, row24)},
        {"0 bits", "b0.bmp", bmpFile(bmp(4, 1, 0), {}, row24)},
        {"2 bits", "b2.bmp", bmpFile(bmp(4, 1, 2), palette(4), row24)},
        {"48 bits", "b48.bmp", bmpFile(bmp(2, 1, 48), {}, row24)},
        {"run-length 8", "rle8.bmp",
         bmpFile(withCompression(bmp(4, 1, 8), 1), palette(256), row24)},
        {"bit fields", "bitfields.bmp", bmpFile(withCompression(bmp(4, 1, 32), 3), {}, Bytes(16))},
        {"1-bit palette of 3", "p1.bmp", bmpFile(withColors(bmp(4, 1, 1), 3), palette(3), row24)},
        {"4-bit palette of 17", "p4.bmp",
         bmpFile(withColors(bmp(4, 1, 4), 17), palette(17), row24)},
        {"8-bit palette of 257", "p8.bmp",
         bmpFile(withColors(bmp(4, 1, 8), 257), palette(257), row24)},
        {"huge biClrUsed", "pmax.bmp",
         bmpFile(withColors(bmp(4, 1, 8), UINT32_MAX), palette(2), row24)},
        {"palette cut short", "pshort.bmp", bmpFile(bmp(4, 1, 8), palette(10), {})},
        {"rows cut short", "rows.bmp", bmpFile(bmp(4, 2, 24), {}, row24)},
        {"sides beyond the file", "huge.bmp", bmpFile(bmp(65536, 65536, 24), {}, row24)},
        {"sides beyond 1 GiB", "giant.bmp", bmpFile(bmp(INT_MAX, INT_MAX, 32), {}, row24)},

        {"TGA shorter than its header", "short.tga", Bytes(17, 0)},
        {"zero width", "w0.tga", tgaFile({2, 0, 1, 24}, Bytes(3))},
        {"zero height", "h0.tga", tgaFile({2, 1, 0, 24}, Bytes(3))},
        {"run-length zero sides", "rle0.tga", tgaFile({10, 0, 0, 24}, {0x80, 1, 2, 3})},
        {"8 bits", "d8.tga", tgaFile({2, 2, 1, 8}, Bytes(2))},
        {"15 bits", "d15.tga", tgaFile({2, 2, 1, 15}, Bytes(4))},
        {"run-length 8 bits", "rle8.tga", tgaFile({10, 2, 1, 8}, {0x81, 7})},
        {"rows cut short", "rows.tga", tgaFile({2, 2, 2, 24}, Bytes(9))},
        {"16-bit rows cut short", "rows16.tga", tgaFile({2, 3, 1, 16}, Bytes(5))},
        {"ID longer than the file", "id.tga",
         Bytes{200, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0}},
        {"run past the last pixel", "overrun.tga", tgaFile({10, 2, 1, 24}, {0x82, 1, 2, 3})},
        {"raw packet past the last pixel", "overraw.tga",
         tgaFile({10, 1, 1, 24}, {0x01, 1, 2, 3, 4, 5, 6})},
        {"packets end early", "early.tga", tgaFile({10, 4, 1, 24}, {0x81, 1, 2, 3})},
        {"raw packet cut short", "cut.tga", tgaFile({10, 2, 1, 32}, {0x01, 1, 2, 3, 4, 5})},
        {"sides beyond the file", "huge.tga", tgaFile({2, 65535, 65535, 32}, Bytes(64))},
        {"run-length sides beyond the file", "hugerle.tga",
         tgaFile({10, 65535, 65535, 32}, {0xFF, 1, 2, 3, 4})},

        {"not a JPEG", "text.jpg", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"empty JPEG", "empty.jpg", Bytes{}},
        {"only the start marker", "soi.jpg", Bytes{0xFF, 0xD8}},
    };
}

TEST(BadInput, EveryMalformedFileYieldsAnEmptyImage) {
    for (const BadFile& bad : badFiles()) {
        const Image image = readFileOf(bad.name, bad.bytes);
        // A non-fatal check, so one run lists every file that is wrongly accepted.
        EXPECT_TRUE(image.empty()) << bad.name << ": " << bad.what;
    }
}

TEST(BadInput, MissingFilesYieldAnEmptyImage) {
    for (const char* name : {"missing.bmp", "missing.tga", "missing.jpg", "missing.png"}) {
        EXPECT_TRUE(readImageFile(scratchPath(name)).empty()) << name;
    }
}

// Good files of every kind, cut after every length short of their end.
TEST(BadInput, EveryTruncationOfAGoodFileYieldsAnEmptyImage) {
    struct Good {
        const char* name;
        const char* layout;
        const char* options;
        const char* format;
    };
    const Good goods[] = {
        {"cut1.bmp", "rgb", "-type bilevel -compress None", "BMP3"},
        {"cut4.bmp", "rgb", "-colors 12 -type palette -compress None", "BMP3"},
        {"cut8.bmp", "rgb", "-type palette -compress None", "BMP3"},
        {"cut24.bmp", "rgb", "-type truecolor", "BMP3"},
        {"cut32.bmp", "rgba", "-define bmp3:alpha=true", "BMP3"},
        {"cutlong.bmp", "rgb", "-type truecolor", ""},
        {"cut24.tga", "rgb", "", ""},
        {"cut16.tga", "rgb", "-depth 5", ""},
        {"cutrle.tga", "rgba", "-compress RLE", ""},
        {"cut.jpg", "rgb", "-quality 80", ""},
        {"cutgrey.jpg", "gray", "-quality 80", ""},
        {"cutgrey.tga", "gray", "-type grayscale", ""},
        {"cutrlegrey.tga", "gray", "-type grayscale -compress RLE", ""},
        {"cut.png", "rgb", "", "PNG24"},
        {"cutalpha.png", "rgba", "-interlace PNG", "PNG32"},
        {"cutpalette.png", "rgb", "-colors 12", "PNG8"},
        {"cutgrey.png", "gray", "-define png:color-type=0", ""},
    };
    for (const Good& good : goods) {
        const std::string path = scratchPath(good.name);
        const std::string layout = good.layout;
        // The noise must fill the raw layout exactly: 7 x 5 pixels take 105 bytes as rgb, 140 as
        // rgba and 35 as gray. A width of 7 also forces row padding in BMP, 21 bytes to 24 at 24
        // bits.
        const size_t channels = layout == "rgba" ? 4 : layout == "rgb" ? 3 : 1;
        makeWithMagick(path, 7, 5, good.layout, noiseBytes(7 * 5 * channels, 9), good.options,
                       good.format);
        const Bytes whole = readBytes(path);
        // Without this check a kind of file the reader cannot read at all would pass every cut
        // below.
        ASSERT_FALSE(readImageFile(path).empty()) << good.name << " should read whole";
        // Starts with an empty file and ends one byte short of the whole. The cuts are taken from
        // the copy in memory, so it does not matter if the file of that name is overwritten.
        for (size_t length = 0; length < whole.size(); ++length) {
            const Image image =
                readFileOf(good.name, Bytes(whole.begin(), whole.begin() + long(length)));
            // Fatal, so a reader that accepts one cut does not repeat the failure for the lengths
            // after it.
            ASSERT_TRUE(image.empty())
                << good.name << " cut to " << length << " of " << whole.size();
        }
    }
}

TEST(BadInput, FourChannelJpegIsRefused) {
    // CMYK pixels would otherwise be taken for red, green, blue and alpha.
    const std::string path = scratchPath("cmyk.jpg");
    makeWithMagick(path, 8, 8, "rgb", noiseBytes(8 * 8 * 3, 8), "-colorspace CMYK");
    const std::vector<uint8_t> file = readBytes(path);
    // Shows that the file was really made. A missing file also yields an empty image, which would
    // let the next check pass for the wrong reason.
    ASSERT_GT(file.size(), 100u);
    EXPECT_TRUE(readImageFile(path).empty());
}

TEST(BadInput, CorruptJpegDataYieldsAnEmptyImage) {
    const std::string path = scratchPath("corrupt.jpg");
    makeWithMagick(path, 32, 32, "rgb", noiseBytes(32 * 32 * 3, 4), "-quality 90");
    const Bytes whole = readBytes(path);
    // Keeps the offsets from the end used below within the file.
    ASSERT_GT(whole.size(), 200u);
    // A marker in the middle of the entropy-coded data, and a frame of zero height.
    Bytes marker = whole;
    // Within entropy-coded data 0xFF followed by a value such as 0xC4 is read as a marker, here
    // the one that opens a Huffman table, so the scan breaks off in the middle.
    marker[marker.size() - 60] = 0xFF;
    marker[marker.size() - 59] = 0xC4;
    EXPECT_TRUE(readFileOf("marker.jpg", marker).empty());
    // The frame header's sides: zero height, and 60000 x 60000 colour pixels (10 GiB, which
    // must be refused before anything is allocated for them).
    EXPECT_TRUE(readFileOf("zero.jpg", withJpegFrameSides(whole, 32, 0)).empty());
    // A side of 60000 still fits the 16-bit field of the frame header, but 60000 x 60000 x 3 =
    // 10,800,000,000 bytes does not fit in 32 bits.
    EXPECT_TRUE(readFileOf("giant.jpg", withJpegFrameSides(whole, 60000, 60000)).empty());
}
}  // namespace
