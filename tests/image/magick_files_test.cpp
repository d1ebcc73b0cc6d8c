// The readers against files written by ImageMagick: every pixel must equal ImageMagick's own
// decode of the same file.

#include <gtest/gtest.h>

#include "image/image.h"
#include "tests/image/image_files.h"

namespace {
struct MagickCase {
    const char* name;  // file name; its extension picks the format
    int width;
    int height;
    const char* layout;   // channels written and compared: gray, rgb or rgba
    const char* options;  // ImageMagick options choosing the variant
    const char* format;   // ImageMagick's format prefix where the extension is not enough
    int headerOffset;     // a header byte that proves the variant was written
    int headerValue;
    int components;      // what the reader must deliver
    int precisionShift;  // bits of each channel below the file's precision
};

// Pictures with few enough colours for a palette of the wanted size.
std::vector<uint8_t> paletteNoise(size_t pixels, size_t channels, int colours, uint32_t seed) {
    const std::vector<uint8_t> palette = noiseBytes(size_t(colours) * channels, seed);
    const std::vector<uint8_t> picks = noiseBytes(pixels, seed + 1);
    std::vector<uint8_t> out;
    for (uint8_t pick : picks) {
        const size_t entry = size_t(pick % colours) * channels;
        out.insert(out.end(), palette.begin() + long(entry),
                   palette.begin() + long(entry + channels));
    }
    return out;
}

size_t channelsOf(const std::string& layout) {
    return layout == "gray" ? 1 : layout == "rgb" ? 3 : 4;
}

class MagickFiles : public ::testing::TestWithParam<MagickCase> {};

TEST_P(MagickFiles, ReaderMatchesImageMagicksDecode) {
    const MagickCase& c = GetParam();
    const std::string path = scratchPath(c.name);
    const size_t channels = channelsOf(c.layout);
    const size_t pixels = size_t(c.width) * size_t(c.height);
    const std::string options = c.options;
    const bool palette = options.find("palette") != std::string::npos;
    std::vector<uint8_t> source;
    if (palette) {
        const int wanted = c.headerValue == 1 ? 2 : c.headerValue == 4 ? 16 : 200;
        source = paletteNoise(pixels, channels, wanted, uint32_t(c.width));
    } else {
        source = noiseBytes(pixels * channels, uint32_t(c.width * 31 + c.height));
    }
    makeWithMagick(path, c.width, c.height, c.layout, source, options, c.format);
    const std::vector<uint8_t> file = readBytes(path);
    ASSERT_GT(file.size(), size_t(c.headerOffset)) << path << " was not written";
    ASSERT_EQ(file[size_t(c.headerOffset)], c.headerValue)
        << "ImageMagick wrote another variant than the one this case is about";

    const Image image = readImageFile(path);
    ASSERT_FALSE(image.empty()) << path;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    ASSERT_EQ(image.components, c.components);
    ASSERT_EQ(image.pixels.size(), pixels * size_t(c.components));

    std::vector<uint8_t> expected = decodeWithMagick(path, c.layout);
    std::vector<uint8_t> actual = topDownRgbOrder(image);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        expected[i] = uint8_t(expected[i] >> c.precisionShift);
        actual[i] = uint8_t(actual[i] >> c.precisionShift);
    }
    EXPECT_EQ(actual, expected);
}

// Header bytes: BMP bit count at 28; TGA depth at 16, descriptor (origin bit 0x20) at 17,
// image type (10 = run-length) at 2.
const MagickCase magickCases[] = {
    {"palette1.bmp", 9, 5, "rgb", "-type palette -compress None", "BMP3", 28, 1, 3, 0},
    {"palette4.bmp", 7, 4, "rgb", "-type palette -compress None", "BMP3", 28, 4, 3, 0},
    {"palette8.bmp", 11, 6, "rgb", "-type palette -compress None", "BMP3", 28, 8, 3, 0},
    {"padded24.bmp", 5, 3, "rgb", "-type truecolor", "BMP3", 28, 24, 3, 0},
    {"unpadded24.bmp", 4, 3, "rgb", "-type truecolor", "BMP3", 28, 24, 3, 0},
    // Today's default: a 124-byte info header, pixels where bfOffBits says.
    {"longheader24.bmp", 6, 3, "rgb", "-type truecolor", "", 14, 124, 3, 0},
    {"alpha32.bmp", 5, 3, "rgba", "-define bmp3:alpha=true", "BMP3", 28, 32, 4, 0},
    {"raw24.tga", 7, 5, "rgb", "", "", 16, 24, 3, 0},
    {"raw24top.tga", 7, 5, "rgb", "-orient TopLeft", "", 17, 0x20, 3, 0},
    {"rle24.tga", 7, 5, "rgb", "-compress RLE", "", 2, 10, 3, 0},
    {"rle24top.tga", 7, 5, "rgb", "-compress RLE -orient TopLeft", "", 17, 0x20, 3, 0},
    {"raw32.tga", 6, 4, "rgba", "", "", 16, 32, 4, 0},
    {"rle32top.tga", 6, 4, "rgba", "-compress RLE -orient TopLeft", "", 16, 32, 4, 0},
    {"raw16.tga", 7, 3, "rgb", "-depth 5", "", 16, 16, 3, 3},
    {"rle16.tga", 7, 3, "rgb", "-depth 5 -compress RLE", "", 2, 10, 3, 3},
    {"grey.jpg", 13, 9, "gray", "-quality 90", "", 0, 0xFF, 1, 0},
    {"colour.jpeg", 13, 9, "rgb", "-quality 90", "", 0, 0xFF, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Formats, MagickFiles, ::testing::ValuesIn(magickCases),
                         [](const ::testing::TestParamInfo<MagickCase>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });
}  // namespace
