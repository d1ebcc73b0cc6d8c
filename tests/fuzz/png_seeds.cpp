// Seeds for the PNG fuzz target: every colour type at each of its bit depths, palettes with and
// without transparency, grey and colour keys, every row filter, interlacing, pixel data split
// over chunks, and a file deflated for real by the project's PNG writer.

#include <string>

#include "image/png_writer.h"
#include "tests/fuzz/seed_writer.h"
#include "tests/support/png_bytes.h"

namespace {
// Byte i is i * step + 3 modulo 256, so the default step gives 3, 32, 61, 90 and wraps at i = 9,
// where 264 becomes 8. The colour keys in main are picked from these values, so a change of the
// start or the step has to be carried over to them.
PngBytes ramp(size_t count, uint8_t step = 29) {
    PngBytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = uint8_t(i * step + 3);
    }
    return bytes;
}

// PNG rows start on a byte boundary, so the bits are rounded up to whole bytes: 9 pixels of 1-bit
// grey take (9 + 7) / 8 = 2 bytes. The filter byte is not counted.
size_t rowBytes(uint32_t width, int bitDepth, int colorType) {
    return (size_t(width) * size_t(bitDepth) * size_t(pngStoredChannels(colorType)) + 7) / 8;
}

// Rows of ramp bytes, the filter types taken in turn from filters.
PngBytes rows(uint32_t width, uint32_t height, int bitDepth, int colorType,
              const PngBytes& filters = {0}) {
    const size_t length = rowBytes(width, bitDepth, colorType);
    PngBytes out;
    // One ramp runs through the whole picture, so a row goes on where the one above it stopped.
    const PngBytes pixels = ramp(length * height);
    for (uint32_t y = 0; y < height; ++y) {
        // The filter byte goes before its row, and filters must not be empty because of the
        // modulo. The ramp bytes follow unchanged whatever the type, so under filters 1 to 4 they
        // are the filtered values, and the decoder makes other pixels of them.
        out.push_back(filters[y % filters.size()]);
        out.insert(out.end(), pixels.begin() + long(y * length),
                   pixels.begin() + long((y + 1) * length));
    }
    return out;
}

PngBytes picture(uint32_t width, uint32_t height, int bitDepth, int colorType,
                 const PngBytes& palette = {}, const PngBytes& transparency = {}) {
    PngPicture p;
    p.width = width;
    p.height = height;
    p.bitDepth = bitDepth;
    p.colorType = colorType;
    p.filteredRows = rows(width, height, bitDepth, colorType);
    p.palette = palette;
    p.transparency = transparency;
    return pngFile(p);
}

// Five rows use each of the five filter types once. Bit depth and colour type are left to
// PngPicture, whose defaults have to agree with the 8 and 2 given to rows; the same holds for the
// interlaced picture.
PngBytes filtered() {
    PngPicture p;
    p.width = 4;
    p.height = 5;
    p.filteredRows = rows(4, 5, 8, 2, {0, 1, 2, 3, 4});
    return pngFile(p);
}

// Adam7: each of the seven passes' rows, for a 5 x 5 RGB picture.
PngBytes interlaced() {
    // Both tables hold x before y, one pair per pass: the first pixel a pass takes, and the
    // distance to its next one.
    const int start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    const int step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    PngPicture p;
    p.width = 5;
    p.height = 5;
    p.interlaced = true;
    for (int pass = 0; pass < 7; ++pass) {
        // This rounds (5 - start) / step up. The second pass starts at x = 4 with step 8, so (5 +
        // 8 - 1 - 4) / 8 = 1 column; the last takes 5 columns and 2 rows.
        const int width = (5 + step[pass][0] - 1 - start[pass][0]) / step[pass][0];
        const int height = (5 + step[pass][1] - 1 - start[pass][1]) / step[pass][1];
        // A pass without pixels adds nothing to the data, not even filter bytes. At 5 x 5 every
        // pass has some, and together they cover the 25 pixels once.
        if (width > 0 && height > 0) {
            const PngBytes passRows = rows(uint32_t(width), uint32_t(height), 8, 2);
            p.filteredRows.insert(p.filteredRows.end(), passRows.begin(), passRows.end());
        }
    }
    return pngFile(p);
}

PngBytes splitData() {
    // The rows become one zlib stream first, which is then cut after its fourth byte. Neither IDAT
    // is a stream by itself, so a reader has to join them before inflating. The tEXt chunk ahead
    // of them is one a decoder may skip.
    const PngBytes stream = zlibStored(rows(3, 2, 8, 0));
    return pngOfChunks(
        {pngChunk("IHDR", pngHeaderData(3, 2, 8, 0)), pngChunk("tEXt", {'k', 0, 'v'}),
         pngChunk("IDAT", PngBytes(stream.begin(), stream.begin() + 4)),
         pngChunk("IDAT", PngBytes(stream.begin() + 4, stream.end())), pngChunk("IEND", {})});
}
}  // namespace

int main(int argc, char** argv) {
    // Sixteen RGB entries cover any 4-bit index. The 8-bit palette picture gets 256 of its own,
    // since its ramp indices reach 5 * 29 + 3 = 148.
    const PngBytes palette = ramp(16 * 3, 17);
    // Transparency keys hold two bytes per sample, high byte first. The grey key {0, 32} is the
    // second pixel of its ramp, and the RGB key is 3, 32, 61, the first pixel, so both keys match
    // a pixel that is there.
    const int status =
        writeSeeds(argc, argv,
                   {
                       {"grey1.png", picture(9, 3, 1, 0)},
                       {"grey2.png", picture(5, 3, 2, 0)},
                       {"grey4.png", picture(3, 3, 4, 0)},
                       {"grey8.png", picture(3, 2, 8, 0)},
                       {"grey16.png", picture(3, 2, 16, 0)},
                       {"greykey.png", picture(3, 2, 8, 0, {}, {0, 32})},
                       {"greyalpha8.png", picture(3, 2, 8, 4)},
                       {"greyalpha16.png", picture(2, 2, 16, 4)},
                       {"rgb8.png", picture(3, 2, 8, 2)},
                       {"rgb16.png", picture(2, 2, 16, 2)},
                       {"rgbkey.png", picture(2, 2, 8, 2, {}, {0, 3, 0, 32, 0, 61})},
                       {"rgba8.png", picture(2, 2, 8, 6)},
                       {"rgba16.png", picture(2, 2, 16, 6)},
                       {"palette1.png", picture(9, 2, 1, 3, palette)},
                       {"palette2.png", picture(5, 2, 2, 3, palette)},
                       {"palette4.png", picture(3, 2, 4, 3, palette)},
                       {"palette8.png", picture(3, 2, 8, 3, PngBytes(256 * 3, 7))},
                       {"palettealpha.png", picture(3, 2, 4, 3, palette, {0, 64, 128})},
                       {"filters.png", filtered()},
                       {"interlaced.png", interlaced()},
                       {"split.png", splitData()},
                   });
    // Status 0 also means that argv[1] was given and its folder exists, which the path below
    // depends on.
    if (status != 0) {
        return status;
    }
    // Real deflate, with the writer's own choice of filters.
    Image image;
    image.components = 3;
    image.width = 7;
    image.height = 5;
    image.pixels = ramp(7 * 5 * 3, 11);
    const std::string path = std::string(argv[1]) + "/deflated.png";
    return writePng(image, path) ? 0 : 1;
}
