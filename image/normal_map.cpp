#include "image/normal_map.h"

#include <cmath>
#include <cstring>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
        if (c == 1) {
            std::memcpy(out + 1, in, size_t(w));
        } else {
            for (int x = 0; x < w; ++x) {
                out[x + 1] = in[size_t(x) * c];
            }
        }
        out[w + 1] = in[0];
    }
    return true;
}

// 1 / sqrt(s) for a block. The compiler will not vectorise std::sqrt by itself (it keeps the
// scalar call for errno's sake), so SSE2 is asked for directly: its square roots and
// divisions are correctly rounded exactly like the scalar ones, which keeps every bit.
void reciprocalSquareRoots(const float* s, float* k) {
#ifdef __SSE2__
    const __m128 one = _mm_set1_ps(1.0f);
    for (int i = 0; i < block; i += 4) {
        _mm_storeu_ps(k + i, _mm_div_ps(one, _mm_sqrt_ps(_mm_loadu_ps(s + i))));
    }
#else
    for (int i = 0; i < block; ++i) {
        k[i] = 1.0f / std::sqrt(s[i]);
    }
#endif
}

void encodeBlock(const uint8_t* below, const uint8_t* centre, const uint8_t* above, float strength,
                 uint8_t* out) {
    // The kernel sums fit 16 bits (at most 4 * 255 either way), which lets the compiler take
    // eight pixels per vector instead of four.
    int16_t gx[block], gy[block];
    for (int i = 0; i < block; ++i) {
        gx[i] = static_cast<int16_t>((below[i - 1] + 2 * centre[i - 1] + above[i - 1]) -
                                     (below[i + 1] + 2 * centre[i + 1] + above[i + 1]));
        gy[i] = static_cast<int16_t>((below[i - 1] + 2 * below[i] + below[i + 1]) -
                                     (above[i - 1] + 2 * above[i] + above[i + 1]));
    }
    float nx[block], ny[block], lengthSquared[block], k[block];
    for (int i = 0; i < block; ++i) {
        nx[i] = static_cast<float>(gx[i]) * oneOver255 * strength;
        ny[i] = static_cast<float>(gy[i]) * oneOver255 * strength;
        lengthSquared[i] = nx[i] * nx[i] + ny[i] * ny[i] + 1.0f;
    }
    reciprocalSquareRoots(lengthSquared, k);
    // Each pixel packed into one 32-bit word (red in the low byte), so that the interleaving
    // below is one store per pixel instead of three.
    // (v + 1) * 0.5 * 255 as one multiplication by 127.5: halving is exact in binary floating
    // point, so both forms round the same real number once and give the same float.
    uint32_t packed[block];
    for (int i = 0; i < block; ++i) {
        const uint32_t red = static_cast<uint8_t>(static_cast<int>((nx[i] * k[i] + 1.0f) * 127.5f));
        const uint32_t green =
            static_cast<uint8_t>(static_cast<int>((ny[i] * k[i] + 1.0f) * 127.5f));
        const uint32_t blue = static_cast<uint8_t>(static_cast<int>((k[i] + 1.0f) * 127.5f));
        packed[i] = red | green << 8 | blue << 16;
    }
    // Four bytes stored for three: each store's spare byte is overwritten by the next pixel,
    // the last one's lands in the slack of the row buffer.
    for (int i = 0; i < block; ++i) {
        std::memcpy(out + 3 * i, &packed[i], 4);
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
    const int w = heightImage.width;
    const size_t rowBytes = size_t(w) * 3;
    PaddedHeights padded;
    Image normals;
    std::vector<uint8_t> row;
    try {
        // Rows are built in a small buffer that stays in the cache and then appended, so the
        // large pixel array is written once rather than zero-filled first. The buffer's slack
        // takes a last block that runs past the row.
        normals.pixels.reserve(rowBytes * size_t(heightImage.height));
        row.resize(rowBytes + block * 3 + 1);
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (!padHeights(heightImage, padded)) {
        return {};
    }
    for (int y = 0; y < heightImage.height; ++y) {
        // Row y - 1 is the one below, row y + 1 the one above (rows count from the bottom).
        // A last block that runs past the row reads into the next padded row or the slack
        // after the last one; what it computes there is dropped.
        const uint8_t* below = padded.row(y - 1);
        const uint8_t* centre = padded.row(y);
        const uint8_t* above = padded.row(y + 1);
        for (int x = 0; x < w; x += block) {
            encodeBlock(below + x, centre + x, above + x, strength, row.data() + size_t(x) * 3);
        }
        normals.pixels.insert(normals.pixels.end(), row.begin(), row.begin() + long(rowBytes));
    }
    normals.components = 3;
    normals.width = w;
    normals.height = heightImage.height;
    return normals;
}
