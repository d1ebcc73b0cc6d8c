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
// image type (10 = run-length; 3 and 11 grey, raw and run-length) at 2.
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
    {"rawgrey.tga", 7, 5, "gray", "-type grayscale", "", 2, 3, 1, 0},
    {"rlegrey.tga", 7, 5, "gray", "-type grayscale -compress RLE", "", 2, 11, 1, 0},
    // PNG: bit depth at 24, colour type at 25, interlacing at 28. Grey and alpha is spread to
    // red, green, blue and alpha; 16-bit channels of 8-bit sources keep their value.
    {"grey8.png", 9, 5, "gray", "-define png:color-type=0 -define png:bit-depth=8", "", 25, 0, 1,
     0},
    {"grey1.png", 9, 5, "gray", "-type bilevel -define png:bit-depth=1 -define png:color-type=0",
     "", 24, 1, 1, 0},
    {"grey2.png", 9, 5, "gray", "-posterize 4 -define png:bit-depth=2 -define png:color-type=0", "",
     24, 2, 1, 0},
    {"grey4.png", 9, 5, "gray", "-posterize 16 -define png:bit-depth=4 -define png:color-type=0",
     "", 24, 4, 1, 0},
    {"grey16.png", 9, 5, "gray", "-define png:bit-depth=16 -define png:color-type=0", "", 24, 16, 1,
     0},
    {"greyalpha.png", 9, 5, "rgba", "-colorspace gray -define png:color-type=4", "", 25, 4, 4, 0},
    {"rgb.png", 9, 5, "rgb", "", "PNG24", 25, 2, 3, 0},
    {"rgba.png", 9, 5, "rgba", "", "PNG32", 25, 6, 4, 0},
    {"rgb16.png", 9, 5, "rgb", "", "PNG48", 24, 16, 3, 0},
    {"rgba16.png", 9, 5, "rgba", "", "PNG64", 24, 16, 4, 0},
    {"palette.png", 11, 6, "rgb", "-type palette", "PNG8", 25, 3, 3, 0},
    {"palettealpha.png", 11, 6, "rgba", "-channel A -threshold 50% +channel", "PNG8", 25, 3, 4, 0},
    {"interlaced.png", 13, 9, "rgb", "-interlace PNG", "PNG24", 28, 1, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Formats, MagickFiles, ::testing::ValuesIn(magickCases),
                         [](const ::testing::TestParamInfo<MagickCase>& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });
}  // namespace
