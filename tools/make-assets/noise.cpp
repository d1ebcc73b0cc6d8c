/*
 * Builds repeatable noise values from a 64-bit seed. The generator shuffles a 256-entry table, and
 * gradientNoise chains lookups in that table to give each lattice corner a direction, then blends
 * the eight corners around the point. fractalNoise and ridgedNoise sum such layers at rising
 * frequency and divide by the total weight. A field has to come from makeNoiseField before it is
 * sampled; sampling only reads it, so several threads can share one.
 */
#include "tools/make-assets/noise.h"

#include <algorithm>
#include <cmath>

uint64_t Random::next() {
    // The state is a plain counter: its odd increment passes through all 2^64 values before
    // repeating, and the mixing works on a copy that never feeds back.
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::uniform() {
    // The shift keeps the top 24 bits, as many as a float holds exactly, so the largest result is
    // 16777215/16777216 and rounding cannot reach 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

NoiseField makeNoiseField(uint64_t seed) {
    NoiseField field{};
    Random random{seed};
    std::array<uint8_t, 256> order;
    for (int i = 0; i < 256; ++i) {
        order[i] = static_cast<uint8_t>(i);
    }
    // Fisher-Yates with our own generator: std::shuffle's use of the generator is not fixed
    // by the standard, and the assets must come out the same with every library.
    for (int i = 255; i > 0; --i) {
        // The range includes i itself, so an entry may stay in its place.
        const int j = static_cast<int>(random.next() % static_cast<uint64_t>(i + 1));
        std::swap(order[i], order[j]);
    }
    // A chained lookup adds a table value to a wrapped index, at most 255 + 255 = 510, so the
    // second copy saves a mask.
    for (int i = 0; i < 512; ++i) {
        field.permutation[i] = order[i & 255];
    }
    return field;
}

namespace {

float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float a, float b, float t) {
    return a + t * (b - a);
}

// The twelve edge directions of a cube, picked by the low bits of the hash.
float gradientDot(int hash, float x, float y, float z) {
    // Cases 12 to 15 repeat four of the twelve directions, so a mask can replace a remainder by
    // twelve.
    switch (hash & 15) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x + z;
        case 5:
            return -x + z;
        case 6:
            return x - z;
        case 7:
            return -x - z;
        case 8:
            return y + z;
        case 9:
            return -y + z;
        case 10:
            return y - z;
        case 11:
            return -y - z;
        case 12:
            return x + y;
        case 13:
            return -y + z;
        case 14:
            return -x + y;
        default:
            return -y - z;
    }
}

int wrap(int value, int period) {
    const int r = value % period;
    // The remainder takes the sign of the value: with period 4, cell -1 gives -1 and becomes 3.
    return r < 0 ? r + period : r;
}

}  // namespace

float gradientNoise(const NoiseField& field, float x, float y, float z, int periodX, int periodY) {
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const float floorZ = std::floor(z);
    const int cellX = static_cast<int>(floorX);
    const int cellY = static_cast<int>(floorY);
    const int cellZ = static_cast<int>(floorZ);
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float fz = z - floorZ;
    const int x0 = wrap(cellX, periodX);
    const int x1 = wrap(cellX + 1, periodX);
    const int y0 = wrap(cellY, periodY);
    const int y1 = wrap(cellY + 1, periodY);
    const int z0 = cellZ & 255;
    const int z1 = (cellZ + 1) & 255;
    const auto& p = field.permutation;
    const auto hash = [&p](int ix, int iy, int iz) { return p[p[p[ix] + iy] + iz]; };

    // These weights have zero slope at 0 and 1, so neighbouring cells meet without a crease.
    const float u = fade(fx);
    const float v = fade(fy);
    const float w = fade(fz);
    const float n000 = gradientDot(hash(x0, y0, z0), fx, fy, fz);
    const float n100 = gradientDot(hash(x1, y0, z0), fx - 1, fy, fz);
    const float n010 = gradientDot(hash(x0, y1, z0), fx, fy - 1, fz);
    const float n110 = gradientDot(hash(x1, y1, z0), fx - 1, fy - 1, fz);
    const float n001 = gradientDot(hash(x0, y0, z1), fx, fy, fz - 1);
    const float n101 = gradientDot(hash(x1, y0, z1), fx - 1, fy, fz - 1);
    const float n011 = gradientDot(hash(x0, y1, z1), fx, fy - 1, fz - 1);
    const float n111 = gradientDot(hash(x1, y1, z1), fx - 1, fy - 1, fz - 1);
    const float nearZ = lerp(lerp(n000, n100, u), lerp(n010, n110, u), v);
    const float farZ = lerp(lerp(n001, n101, u), lerp(n011, n111, u), v);
    return lerp(nearZ, farZ, w);
}

float fractalNoise(const NoiseField& field, float x, float y, float z, int octaves, int periodX,
                   int periodY) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    float frequency = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave is shifted so the lattice points of the layers do not line up.
        const float shift = 17.31f * static_cast<float>(octave);
        // The cap matches the table size. A period of 64 runs 64, 128, 256, 256: the fourth octave
        // spans 512 cells, which 256 still divides.
        sum += amplitude * gradientNoise(field, x * frequency + shift, y * frequency + shift,
                                         z * frequency + shift, std::min(periodX, 256),
                                         std::min(periodY, 256));
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
        periodX = std::min(periodX * 2, 256);
        periodY = std::min(periodY * 2, 256);
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, as none would give
    // 0/0.
    return sum / total;
}

float ridgedNoise(const NoiseField& field, float x, float y, float z, int octaves) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    float frequency = 1.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        const float shift = 31.7f * static_cast<float>(octave);
        const float crest =
            1.0f - std::fabs(gradientNoise(field, x * frequency + shift, y * frequency + shift,
                                           z * frequency + shift));
        // Squaring narrows the crest: 0.9 drops only to 0.81, but 0.5 to 0.25.
        sum += amplitude * crest * crest;
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    return sum / total;
}

float smoothStep(float edge0, float edge1, float x) {
    // The edges must differ. From 0.02 to 0.22, x = 0.07 gives t = 0.25 and a result of about
    // 0.156.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
