/*
 * Gives the image tests their files, synthetic pixels and reference decodes. Bytes go to a
 * per-process scratch folder, from which either readImageFile or ImageMagick's convert decodes
 * them. Images hold the bottom row first and possibly blue first, while ImageMagick works top row
 * first in red-green-blue order, so topDownRgbOrder converts an Image before the two are compared.
 * Failures in the helpers are recorded as test failures, and the calling test carries on.
 */
#include "tests/image/image_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "image/normal_map.h"

namespace {
// The process id keeps test programs running at once apart; the constructor clears whatever an
// earlier process with the same id left behind.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        path = (std::filesystem::temp_directory_path() /
                ("lumivale-image-test-" + std::to_string(getpid())))
                   .string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

bool convertInstalled() {
    return std::system("command -v convert >/dev/null 2>&1") == 0;
}
}  // namespace

const std::string& scratchFolder() {
    // Created on the first call and destroyed at normal exit, so the returned reference stays
    // valid throughout the tests.
    static ScratchFolder folder;
    return folder.path;
}

std::string scratchPath(const std::string& name) {
    return scratchFolder() + "/" + name;
}

// ASSERT_TRUE returns without a value, so this must stay void; it leaves only this function, not
// the calling test.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// Stream buffer iterators keep whitespace bytes. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> noiseBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    // Xorshift never leaves state 0, so the + 1 lets seed 0 start from 1; its first byte is then
    // 64.
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state >> 7);
    }
    return bytes;
}

Image imageOfBytes(int width, int height, int components, std::vector<uint8_t> pixels) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = components;
    image.pixels = std::move(pixels);
    return image;
}

Image noiseImage(int width, int height, int components, uint32_t seed) {
    return imageOfBytes(width, height, components,
                        noiseBytes(size_t(width) * size_t(height) * size_t(components), seed));
}

Image carvedNormalMap(int width, int height, uint32_t seed) {
    Image heights = noiseImage(width, height, 1, seed);
    for (uint8_t& h : heights.pixels) {
        // Only the extremes remain, 127 becoming 0 and 128 becoming 255, so every step between
        // unequal neighbours has full height.
        h = h < 128 ? 0 : 255;
    }
    return makeNormalMap(heights, 2.0f);
}

double encodedLength(const uint8_t* texel) {
    double squared = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double v = texel[c] / 127.5 - 1.0;
        squared += v * v;
    }
    return std::sqrt(squared);
}

std::vector<uint8_t> runConvert(const std::string& arguments) {
    static const bool installed = convertInstalled();
    if (!installed) {
        ADD_FAILURE() << "ImageMagick's convert is not installed (make deps installs it); the "
                         "readers are checked against it";
        return {};
    }
    const std::string command = "convert " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run: " << command;
        return {};
    }
    std::vector<uint8_t> output;
    std::array<uint8_t, 65536> chunk;
    size_t count = 0;
    while ((count = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        output.insert(output.end(), chunk.begin(), chunk.begin() + long(count));
    }
    // A nonzero exit status discards output already collected, so a partial decode is never
    // returned.
    if (pclose(pipe) != 0) {
        ADD_FAILURE() << "failed: " << command;
        return {};
    }
    return output;
}

void makeWithMagick(const std::string& path, int width, int height, const std::string& layout,
                    const std::vector<uint8_t>& topDownPixels, const std::string& options,
                    const std::string& format) {
    const std::string raw = path + "." + layout;
    writeBytes(raw, topDownPixels);
    // Raw pixels carry no header, so size and depth must precede the input. The single quotes
    // allow spaces in paths, but not a single quote.
    runConvert("-size " + std::to_string(width) + "x" + std::to_string(height) + " -depth 8 " +
               layout + ":'" + raw + "' " + options + " " + (format.empty() ? "" : format + ":") +
               "'" + path + "'");
    std::filesystem::remove(raw);
}

std::vector<uint8_t> decodeWithMagick(const std::string& path, const std::string& layout) {
    return runConvert("'" + path + "' -auto-orient -depth 8 " + layout + ":-");
}

std::vector<uint8_t> topDownRgbOrder(const Image& image) {
    const size_t rowBytes = size_t(image.width) * size_t(image.components);
    std::vector<uint8_t> out;
    out.reserve(image.pixels.size());
    // With 2 rows of 6 bytes, bytes 6 to 11 are copied first, then 0 to 5.
    for (int row = image.height - 1; row >= 0; --row) {
        const auto begin = image.pixels.begin() + long(size_t(row) * rowBytes);
        out.insert(out.end(), begin, begin + long(rowBytes));
    }
    // Grey pixels have no out[i + 2] of their own to swap; a fourth channel stays in place.
    if (image.bgrOrder && image.components >= 3) {
        for (size_t i = 0; i < out.size(); i += size_t(image.components)) {
            std::swap(out[i], out[i + 2]);
        }
    }
    return out;
}

// The extension in name selects the reader, and reusing a name overwrites the earlier file.
Image readFileOf(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = scratchPath(name);
    writeBytes(path, bytes);
    return readImageFile(path);
}
