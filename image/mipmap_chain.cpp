#include "image/mipmap_chain.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define LUMIVALE_HAS_SSSE3_PATH 1
#endif

namespace {
bool isPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

// The rounded average of the sampler's linear filter at weight one half.
inline int average(int a, int b) {
    return (a + b + 1) >> 1;
}

// One output row from the two source rows below and above it. dx is the byte distance from a
// texel to its right-hand partner: 0 when the source is one texel wide.
void halveRowScalar(const uint8_t* below, const uint8_t* above, int outWidth, int components,
                    int dx, uint8_t* out) {
    const int step = dx == 0 ? 0 : 2 * components;
    for (int x = 0; x < outWidth; ++x) {
        const uint8_t* b = below + size_t(x) * size_t(step);
        const uint8_t* a = above + size_t(x) * size_t(step);
        for (int k = 0; k < components; ++k) {
            out[k] = uint8_t(average(average(b[k], b[k + dx]), average(a[k], a[k + dx])));
        }
        out += components;
    }
}

#ifdef __SSE2__
// pavgb is exactly the rounded average above, so sixteen channels go per instruction.
// Four-byte texels: even and odd texels of eight source texels, then both averages.
int halveRowFourBytes(const uint8_t* below, const uint8_t* above, int outWidth, uint8_t* out) {
    int x = 0;
    for (; x + 4 <= outWidth; x += 4) {
        const auto pairs = [](const uint8_t* row) {
            const __m128 first = _mm_castsi128_ps(_mm_loadu_si128((const __m128i*)row));
            const __m128 second = _mm_castsi128_ps(_mm_loadu_si128((const __m128i*)(row + 16)));
            const __m128i even = _mm_castps_si128(_mm_shuffle_ps(first, second, 0x88));
            const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(first, second, 0xDD));
            return _mm_avg_epu8(even, odd);
        };
        const size_t offset = size_t(x) * 8;
        _mm_storeu_si128((__m128i*)(out + size_t(x) * 4),
                         _mm_avg_epu8(pairs(below + offset), pairs(above + offset)));
    }
    return x;
}

// One-byte texels: even and odd bytes of thirty-two source bytes as 16-bit lanes.
int halveRowOneByte(const uint8_t* below, const uint8_t* above, int outWidth, uint8_t* out) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    int x = 0;
    for (; x + 16 <= outWidth; x += 16) {
        const auto pairs = [&](const uint8_t* row) {
            const __m128i first = _mm_loadu_si128((const __m128i*)row);
            const __m128i second = _mm_loadu_si128((const __m128i*)(row + 16));
            const __m128i a = _mm_avg_epu16(_mm_and_si128(first, low), _mm_srli_epi16(first, 8));
            const __m128i b = _mm_avg_epu16(_mm_and_si128(second, low), _mm_srli_epi16(second, 8));
            return _mm_packus_epi16(a, b);
        };
        const size_t offset = size_t(x) * 2;
        _mm_storeu_si128((__m128i*)(out + x),
                         _mm_avg_epu8(pairs(below + offset), pairs(above + offset)));
    }
    return x;
}
#endif

void halveRow(const uint8_t* below, const uint8_t* above, int inWidth, int outWidth, int components,
              uint8_t* out) {
    const int dx = inWidth > 1 ? components : 0;
    int done = 0;
#ifdef __SSE2__
    if (dx != 0 && components == 4) {
        done = halveRowFourBytes(below, above, outWidth, out);
    } else if (dx != 0 && components == 1) {
        done = halveRowOneByte(below, above, outWidth, out);
    }
#endif
    const size_t inOffset = size_t(done) * size_t(2 * dx);
    const size_t outOffset = size_t(done) * size_t(components);
    halveRowScalar(below + inOffset, above + inOffset, outWidth - done, components, dx,
                   out + outOffset);
}
}  // namespace

bool hasPowerOfTwoSides(const Image& image) {
    return isPowerOfTwo(image.width) && isPowerOfTwo(image.height);
}

Image nextMipmapLevel(const Image& level) {
    Image next;
    if (level.empty() || !hasPowerOfTwoSides(level) || level.components <= 0) {
        return next;
    }
    next.components = level.components;
    next.bgrOrder = level.bgrOrder;
    next.width = std::max(1, level.width / 2);
    next.height = std::max(1, level.height / 2);
    const size_t inRow = size_t(level.width) * size_t(level.components);
    const size_t outRow = size_t(next.width) * size_t(next.components);
    next.pixels.resize(outRow * size_t(next.height));
    const size_t rowStep = level.height > 1 ? 2 * inRow : 0;
    const size_t above = level.height > 1 ? inRow : 0;
    for (int y = 0; y < next.height; ++y) {
        const uint8_t* below = level.pixels.data() + size_t(y) * rowStep;
        halveRow(below, below + above, level.width, next.width, level.components,
                 next.pixels.data() + size_t(y) * outRow);
    }
    return next;
}

std::vector<Image> buildMipmapChain(const Image& base) {
    return buildLevelChain(base, nextMipmapLevel);
}

std::vector<Image> buildLevelChain(const Image& base, NextLevel next) {
    std::vector<Image> levels;
    if (base.empty() || !hasPowerOfTwoSides(base)) {
        return levels;
    }
    levels.reserve(32);  // more levels than any side has bits
    const Image* level = &base;
    while (level->width > 1 || level->height > 1) {
        levels.push_back(next(*level));
        level = &levels.back();
    }
    return levels;
}

namespace {
// Texels from first to last; the plain form of the widening, and its tail.
void widenTexels(const uint8_t* in, uint8_t* out, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
        out[4 * i] = in[3 * i];
        out[4 * i + 1] = in[3 * i + 1];
        out[4 * i + 2] = in[3 * i + 2];
        out[4 * i + 3] = 255;
    }
}

#ifdef LUMIVALE_HAS_SSSE3_PATH
// Four texels per shuffle. A load takes 16 bytes for the 12 it uses, so the last texels, whose
// load would reach past the image, go through the plain loop.
__attribute__((target("ssse3"))) void widenTexelsSsse3(const uint8_t* in, uint8_t* out,
                                                       size_t count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i),
                         _mm_or_si128(_mm_shuffle_epi8(texels, spread), opaque));
    }
    widenTexels(in, out, i, count);
}
#endif
}  // namespace

Image withFourByteTexels(const Image& image) {
    if (image.components != 3 || image.empty()) {
        return image;
    }
    Image wide;
    wide.components = 4;
    wide.width = image.width;
    wide.height = image.height;
    wide.bgrOrder = image.bgrOrder;
    const size_t count = size_t(image.width) * size_t(image.height);
    wide.pixels.resize(count * 4);
#ifdef LUMIVALE_HAS_SSSE3_PATH
    if (__builtin_cpu_supports("ssse3")) {
        widenTexelsSsse3(image.pixels.data(), wide.pixels.data(), count);
        return wide;
    }
#endif
    widenTexels(image.pixels.data(), wide.pixels.data(), 0, count);
    return wide;
}
