#include "image/normal_map_levels.h"

#include <algorithm>
#include <cmath>

#include "image/mipmap_chain.h"
#include "image/unit_vector_bytes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Texels shorter than this (1/64) carry no direction worth keeping: their bytes stay.
constexpr float shortestSquared = 1.0f / 4096.0f;

// Texels per block: a fixed trip count lets the compiler vectorise the arithmetic.
constexpr int block = 16;

// 1 / sqrt(s) for a block. The compiler keeps scalar square roots for errno's sake, so SSE2 is
// asked for directly; its roots and divisions round exactly like the scalar ones.
void reciprocalLengths(const float* squared, float* k) {
#ifdef __SSE2__
    const __m128 one = _mm_set1_ps(1.0f);
    for (int i = 0; i < block; i += 4) {
        _mm_storeu_ps(k + i, _mm_div_ps(one, _mm_sqrt_ps(_mm_loadu_ps(squared + i))));
    }
#else
    for (int i = 0; i < block; ++i) {
        k[i] = 1.0f / std::sqrt(squared[i]);
    }
#endif
}

// count texels (at most a block) of `components` bytes each, renormalised in place.
void renormaliseBlock(uint8_t* texels, int count, int components) {
    float v[3][block];
    float squared[block];
    bool keep[block];
    for (int i = 0; i < block; ++i) {
        // Past count the block repeats the first texel, which is then left unwritten.
        const uint8_t* texel = texels + size_t(i < count ? i : 0) * size_t(components);
        for (int c = 0; c < 3; ++c) {
            v[c][i] = decodedComponent(texel[c]);
        }
        squared[i] = v[0][i] * v[0][i] + v[1][i] * v[1][i] + v[2][i] * v[2][i];
        keep[i] = squared[i] < shortestSquared;
        if (keep[i]) {
            squared[i] = 1.0f;  // a root that is never used
        }
    }
    float k[block];
    reciprocalLengths(squared, k);
    for (int i = 0; i < count; ++i) {
        if (keep[i]) {
            continue;
        }
        uint8_t* texel = texels + size_t(i) * size_t(components);
        for (int c = 0; c < 3; ++c) {
            texel[c] = encodedComponent(v[c][i] * k[i]);
        }
    }
}
}  // namespace

void renormaliseTexels(Image& level) {
    if (level.components < 3 || level.empty()) {
        return;
    }
    const size_t count = level.pixels.size() / size_t(level.components);
    for (size_t first = 0; first < count; first += block) {
        const int inBlock = static_cast<int>(std::min(count - first, size_t(block)));
        renormaliseBlock(level.pixels.data() + first * size_t(level.components), inBlock,
                         level.components);
    }
}

Image nextNormalMapLevel(const Image& level) {
    Image next = nextMipmapLevel(level);
    renormaliseTexels(next);
    return next;
}

std::vector<Image> buildNormalMapChain(const Image& base) {
    return buildLevelChain(base, nextNormalMapLevel);
}
