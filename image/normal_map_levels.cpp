#include "image/normal_map_levels.h"

#include <algorithm>
#include <cmath>

#include "image/mipmap_chain.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMIVALE_HAS_AVX2_PATH 1
#endif

namespace {
// The arithmetic is done on the bytes less 127.5, exact half-integers whose squares and sums
// of squares are exact in single precision: a texel's vector is v = d / 127.5 for these d, and
// its unit vector encoded is d * (127.5 / |d|) + 127.5, rounded (adding one half and
// truncating, as the value is positive).
constexpr float middle = 127.5f;
// Texels shorter than 1/64 carry no direction worth keeping: their bytes stay.
constexpr float shortestSquared = (middle / 64.0f) * (middle / 64.0f);

void renormaliseTexel(uint8_t* texel) {
    const float d[3] = {float(texel[0]) - middle, float(texel[1]) - middle,
                        float(texel[2]) - middle};
    const float squared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (squared < shortestSquared) {
        return;
    }
    const float k = middle / std::sqrt(squared);
    for (int c = 0; c < 3; ++c) {
        // At most 255.5 and at least 0.5 before truncation: the byte is always in range.
        texel[c] = static_cast<uint8_t>(d[c] * k + (middle + 0.5f));
    }
}

#ifdef __SSE2__
// Four four-byte texels per step, with the operations of renormaliseTexel in the same order
// (SSE's division and square root round exactly like the scalar ones, and its truncation is
// the cast's), so the bytes are the same. The fourth byte of each texel passes through.
size_t renormaliseFourByteTexels(uint8_t* texels, size_t count) {
    const __m128 centre = _mm_set1_ps(middle);
    const __m128 offset = _mm_set1_ps(middle + 0.5f);
    const __m128 shortest = _mm_set1_ps(shortestSquared);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i fourthByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint8_t* at = texels + 4 * i;
        const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128 d[3];
        for (int c = 0; c < 3; ++c) {
            const __m128i channel = _mm_and_si128(_mm_srli_epi32(packed, 8 * c), low);
            d[c] = _mm_sub_ps(_mm_cvtepi32_ps(channel), centre);
        }
        const __m128 squared = _mm_add_ps(
            _mm_add_ps(_mm_mul_ps(d[0], d[0]), _mm_mul_ps(d[1], d[1])), _mm_mul_ps(d[2], d[2]));
        const __m128 tooShort = _mm_cmplt_ps(squared, shortest);
        // A root of 1 for the texels that keep their bytes, so that nothing divides by 0.
        const __m128 root =
            _mm_sqrt_ps(_mm_or_ps(_mm_andnot_ps(tooShort, squared), _mm_and_ps(tooShort, one)));
        const __m128 k = _mm_div_ps(centre, root);
        __m128i encoded = _mm_and_si128(packed, fourthByte);
        for (int c = 0; c < 3; ++c) {
            const __m128i value = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(d[c], k), offset));
            encoded = _mm_or_si128(encoded, _mm_slli_epi32(value, 8 * c));
        }
        const __m128i keep = _mm_castps_si128(tooShort);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(at),
            _mm_or_si128(_mm_and_si128(keep, packed), _mm_andnot_si128(keep, encoded)));
    }
    return i;
}
#endif

#ifdef LUMIVALE_HAS_AVX2_PATH
// The same eight texels at a time, where the processor has AVX2: the arithmetic and its
// rounding are those of the four-texel path.
__attribute__((target("avx2"))) size_t renormaliseFourByteTexelsAvx2(uint8_t* texels,
                                                                     size_t count) {
    const __m256 centre = _mm256_set1_ps(middle);
    const __m256 offset = _mm256_set1_ps(middle + 0.5f);
    const __m256 shortest = _mm256_set1_ps(shortestSquared);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i fourthByte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint8_t* at = texels + 4 * i;
        const __m256i packed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        __m256 d[3];
        for (int c = 0; c < 3; ++c) {
            const __m256i channel = _mm256_and_si256(_mm256_srli_epi32(packed, 8 * c), low);
            d[c] = _mm256_sub_ps(_mm256_cvtepi32_ps(channel), centre);
        }
        const __m256 squared =
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(d[0], d[0]), _mm256_mul_ps(d[1], d[1])),
                          _mm256_mul_ps(d[2], d[2]));
        const __m256 tooShort = _mm256_cmp_ps(squared, shortest, _CMP_LT_OQ);
        const __m256 root = _mm256_sqrt_ps(_mm256_blendv_ps(squared, one, tooShort));
        const __m256 k = _mm256_div_ps(centre, root);
        __m256i encoded = _mm256_and_si256(packed, fourthByte);
        for (int c = 0; c < 3; ++c) {
            // Separate multiply and add: a fused one would round differently from the others.
            const __m256 product = _mm256_mul_ps(d[c], k);
            const __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(product, offset));
            encoded = _mm256_or_si256(encoded, _mm256_slli_epi32(value, 8 * c));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at),
                            _mm256_blendv_epi8(encoded, packed, _mm256_castps_si256(tooShort)));
    }
    return i;
}
#endif
}  // namespace

void renormaliseTexels(Image& level) {
    if (level.components < 3 || level.empty()) {
        return;
    }
    uint8_t* texels = level.pixels.data();
    const size_t count = size_t(level.width) * size_t(level.height);
    size_t done = 0;
#ifdef LUMIVALE_HAS_AVX2_PATH
    if (level.components == 4 && __builtin_cpu_supports("avx2")) {
        done = renormaliseFourByteTexelsAvx2(texels, count);
    }
#endif
#ifdef __SSE2__
    if (level.components == 4) {
        done += renormaliseFourByteTexels(texels + 4 * done, count - done);
    }
#endif
    for (size_t i = done; i < count; ++i) {
        renormaliseTexel(texels + i * size_t(level.components));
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
