#include "image/normal_map.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {
constexpr float oneOver255 = 0.003921569f;

// Pixels per block: a fixed trip count lets the compiler vectorise the block at -O2 without
// a remainder loop of its own. Vector square roots and divisions round exactly like scalar
// ones, so the bytes are those of the pixel-by-pixel arithmetic.
constexpr int block = 16;

// The first channel of the height image with one wrapped pixel on every side, so that the
// neighbours of every pixel are plain array reads: the wrap-around is settled once, here,
// and the gradient loop below has no edge cases left and can run vectorised.
struct PaddedHeights {
    int stride = 0;  // width + 2
    std::vector<uint8_t> values;

    const uint8_t* row(int y) const { return values.data() + size_t(y + 1) * size_t(stride) + 1; }
};

bool padHeights(const Image& heights, PaddedHeights& padded) {
    const int w = heights.width;
    const int h = heights.height;
    padded.stride = w + 2;
    try {
        // A block's slack past the last row lets the last block of a row read without a check.
        padded.values.resize(size_t(padded.stride) * size_t(h + 2) + block);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const size_t c = size_t(heights.components);
    for (int y = -1; y <= h; ++y) {
        const int sourceY = (y + h) % h;
        const uint8_t* in = heights.pixels.data() + size_t(sourceY) * size_t(w) * c;
        uint8_t* out = padded.values.data() + size_t(y + 1) * size_t(padded.stride);
        out[0] = in[size_t(w - 1) * c];
        for (int x = 0; x < w; ++x) {
            out[x + 1] = in[size_t(x) * c];
        }
        out[w + 1] = in[0];
    }
    return true;
}

void encodeBlock(const uint8_t* below, const uint8_t* centre, const uint8_t* above, float strength,
                 uint8_t* out) {
    float nx[block], ny[block], k[block];
    for (int i = 0; i < block; ++i) {
        const int gx = (below[i - 1] + 2 * centre[i - 1] + above[i - 1]) -
                       (below[i + 1] + 2 * centre[i + 1] + above[i + 1]);
        const int gy = (below[i - 1] + 2 * below[i] + below[i + 1]) -
                       (above[i - 1] + 2 * above[i] + above[i + 1]);
        nx[i] = static_cast<float>(gx) * oneOver255 * strength;
        ny[i] = static_cast<float>(gy) * oneOver255 * strength;
        k[i] = 1.0f / std::sqrt(nx[i] * nx[i] + ny[i] * ny[i] + 1.0f);
    }
    uint8_t red[block], green[block], blue[block];
    for (int i = 0; i < block; ++i) {
        red[i] = static_cast<uint8_t>(static_cast<int>((nx[i] * k[i] + 1.0f) * 0.5f * 255.0f));
        green[i] = static_cast<uint8_t>(static_cast<int>((ny[i] * k[i] + 1.0f) * 0.5f * 255.0f));
        blue[i] = static_cast<uint8_t>(static_cast<int>((k[i] + 1.0f) * 0.5f * 255.0f));
    }
    for (int i = 0; i < block; ++i) {
        out[3 * i] = red[i];
        out[3 * i + 1] = green[i];
        out[3 * i + 2] = blue[i];
    }
}
}  // namespace

uint8_t heightAt(const Image& heightImage, int x, int y) {
    const int column = (x + heightImage.width) % heightImage.width;
    const int row = (y + heightImage.height) % heightImage.height;
    const size_t index =
        (size_t(row) * size_t(heightImage.width) + size_t(column)) * size_t(heightImage.components);
    return heightImage.pixels[index];
}

Image makeNormalMap(const Image& heightImage, float strength) {
    if (heightImage.empty() || heightImage.width <= 0 || heightImage.height <= 0) {
        return {};
    }
    PaddedHeights padded;
    Image normals;
    normals.components = 3;
    normals.width = heightImage.width;
    normals.height = heightImage.height;
    try {
        normals.pixels.resize(size_t(normals.width) * size_t(normals.height) * 3);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (!padHeights(heightImage, padded)) {
        return {};
    }
    const int w = normals.width;
    for (int y = 0; y < normals.height; ++y) {
        // Row y - 1 is the one below, row y + 1 the one above (rows count from the bottom).
        const uint8_t* below = padded.row(y - 1);
        const uint8_t* centre = padded.row(y);
        const uint8_t* above = padded.row(y + 1);
        uint8_t* out = normals.pixels.data() + size_t(y) * size_t(w) * 3;
        int x = 0;
        for (; x + block <= w; x += block) {
            encodeBlock(below + x, centre + x, above + x, strength, out + size_t(x) * 3);
        }
        if (x < w) {
            // The rest of the row: a whole block computed aside (reading into the next padded
            // row or the slack, harmlessly) and only its first pixels kept.
            uint8_t rest[block * 3];
            encodeBlock(below + x, centre + x, above + x, strength, rest);
            std::memcpy(out + size_t(x) * 3, rest, size_t(w - x) * 3);
        }
    }
    return normals;
}
