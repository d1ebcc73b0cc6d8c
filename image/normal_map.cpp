#include "image/normal_map.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "image/row_strips.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
constexpr float oneOver255 = 0.003921569f;

// Pixels per block: a fixed trip count lets the compiler vectorise the block at -O2 without
// a remainder loop of its own. Vector square roots and divisions round exactly like scalar
// ones, so the bytes are those of the pixel-by-pixel arithmetic.
constexpr int block = 16;

// The first channel of source pixels; a constant stride lets the compiler unroll the copy.
template <int stride>
void copyFirstChannel(const uint8_t* in, int width, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        out[x] = in[size_t(x) * stride];
    }
}

// Row y of the height image's first channel (wrapped into range) with the wrapped neighbour
// of each end beside it: out[0] holds the last column, out[width + 1] the first. With these
// rows the neighbours of every pixel are plain array reads; the wrap-around is settled here,
// once per row, and the gradient loop has no edge cases left and can run vectorised.
void padRow(const Image& heights, int y, uint8_t* out) {
    const int w = heights.width;
    const size_t c = size_t(heights.components);
    const uint8_t* in =
        heights.pixels.data() + size_t((y + heights.height) % heights.height) * size_t(w) * c;
    switch (c) {
        case 1:
            std::memcpy(out + 1, in, size_t(w));
            break;
        case 3:
            copyFirstChannel<3>(in, w, out + 1);
            break;
        case 4:
            copyFirstChannel<4>(in, w, out + 1);
            break;
        default:
            for (int x = 0; x < w; ++x) {
                out[x + 1] = in[size_t(x) * c];
            }
    }
    out[0] = out[w];
    out[w + 1] = out[1];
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

namespace {
// Rows firstRow to endRow - 1 of the normal map into out, which holds the whole map. Each strip
// keeps its own moving window of padded height rows, so strips share nothing but the input.
void convertRows(const Image& heightImage, float strength, int firstRow, int endRow, uint8_t* out) {
    const int w = heightImage.width;
    const size_t rowBytes = size_t(w) * 3;
    // Three padded height rows (below, centre, above) that move up one row at a time, and the
    // output row. Each has slack for a last block that runs past the row; what that block
    // reads and writes there is dropped.
    const size_t paddedBytes = size_t(w) + 2 + block;
    std::vector<uint8_t> heights(3 * paddedBytes), row(rowBytes + block * 3 + 1);
    uint8_t* below = heights.data();
    uint8_t* centre = below + paddedBytes;
    uint8_t* above = centre + paddedBytes;
    // Rows count from the bottom: row y - 1 is below row y.
    padRow(heightImage, firstRow - 1, below);
    padRow(heightImage, firstRow, centre);
    for (int y = firstRow; y < endRow; ++y) {
        padRow(heightImage, y + 1, above);
        for (int x = 0; x < w; x += block) {
            encodeBlock(below + 1 + x, centre + 1 + x, above + 1 + x, strength,
                        row.data() + size_t(x) * 3);
        }
        std::memcpy(out + size_t(y) * rowBytes, row.data(), rowBytes);
        std::swap(below, centre);
        std::swap(centre, above);  // the old bottom row is refilled as the next top row
    }
}

// Strips of fewer rows than this cost more in thread start-up than they save.
constexpr int minRowsPerThread = 32;

// Past this strength every tilted normal already lies flat (its squared length overflows, so it
// scales to 0 and encodes as 127). A larger one would overflow the gradient itself to
// infinity, and infinity times that zero is NaN, which no byte can hold. The demo's strength
// has no upper limit (held M multiplies it every frame), so it is held here instead.
constexpr float strongestStrength = 1e30f;
constexpr int defaultThreads = 6;
}  // namespace

Image makeNormalMap(const Image& heightImage, float strength) {
    const int threads =
        std::min(defaultThreads, std::max(1, heightImage.height / minRowsPerThread));
    return makeNormalMap(heightImage, strength, threads);
}

Image makeNormalMap(const Image& heightImage, float strength, int threadCount) {
    if (heightImage.empty() || heightImage.width <= 0 || heightImage.height <= 0) {
        return {};
    }
    strength = std::max(-strongestStrength, std::min(strength, strongestStrength));
    Image normals;
    try {
        normals.pixels.resize(size_t(heightImage.width) * 3 * size_t(heightImage.height));
    } catch (const std::bad_alloc&) {
        return {};
    }
    // An exception must not leave a helper thread; a strip short of memory says so instead.
    std::atomic<bool> outOfMemory{false};
    forEachRowStrip(heightImage.height, threadCount, [&](int firstRow, int endRow) {
        try {
            convertRows(heightImage, strength, firstRow, endRow, normals.pixels.data());
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    if (outOfMemory) {
        return {};
    }
    normals.components = 3;
    normals.width = heightImage.width;
    normals.height = heightImage.height;
    return normals;
}
