/*
 * Brings two sources of pixels to the same plain layout, so that a test can compare them byte by
 * byte: one runs ImageMagick's convert and reads back its raw output, the other reorders the rows
 * and channels of an Image in memory.
 */
#include "tests/tools/magick_decode.h"

#include <algorithm>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

std::vector<uint8_t> magickRgbTopDown(const std::string& file) {
    const TempDir scratch;
    const std::string raw = scratch.path() + "/pixels.rgb";
    std::string ignored;
    if (runToEnd({"convert", file, "-depth", "8", "rgb:" + raw}, {}, ignored) != 0) {
        return {};
    }
    const std::string bytes = readWholeFile(raw);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> rgbTopDown(const Image& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> out;
    out.reserve(image.pixels.size());
    // Rows are stored bottom-up, so the last is copied first: in a 2 x 2 image, bytes 6 to 11 and
    // then 0 to 5.
    for (int row = image.height - 1; row >= 0; --row) {
        const auto first = image.pixels.begin() + static_cast<long>(rowBytes * row);
        out.insert(out.end(), first, first + static_cast<long>(rowBytes));
    }
    if (image.bgrOrder) {
        for (size_t i = 0; i + 2 < out.size(); i += 3) {
            std::swap(out[i], out[i + 2]);
        }
    }
    return out;
}
