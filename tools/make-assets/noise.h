#pragma once
// Seeded gradient noise, the raw material of every generated picture. The lattice comes from a
// fixed seed, so a field gives the same values on every run and every machine with the same
// floating-point rules.

#include <array>
#include <cstdint>

// A small, fast pseudo-random sequence (SplitMix64): good enough for shuffling a lattice and
// scattering bricks, and fully reproducible from its seed.
struct Random {
    uint64_t state;

    uint64_t next();
    // Uniform in [0, 1).
    float uniform();
    // Uniform in [low, high).
    float between(float low, float high) { return low + (high - low) * uniform(); }
};

struct NoiseField {
    std::array<uint8_t, 512> permutation;  // a shuffle of 0..255, repeated once
};

NoiseField makeNoiseField(uint64_t seed);

// Gradient noise in about [-1, 1], zero at every lattice point. With periods given, the
// lattice wraps after periodX cells along x and periodY cells along y (each 1 to 256), so
// the field tiles with those periods; 256 means no wrap beyond the lattice's own.
float gradientNoise(const NoiseField& field, float x, float y, float z, int periodX = 256,
                    int periodY = 256);

// Sum of `octaves` layers, each twice the frequency and half the amplitude of the one before,
// normalised to about [-1, 1]. The periods double with the frequency, so a field that tiles
// at octave 0 tiles at every octave.
float fractalNoise(const NoiseField& field, float x, float y, float z, int octaves,
                   int periodX = 256, int periodY = 256);

// Ridged layers: 1 - |noise|, squared, so the zero crossings of the noise become sharp crests
// (mountain chains, cracks). In [0, 1].
float ridgedNoise(const NoiseField& field, float x, float y, float z, int octaves);

// Hermite step from 0 at edge0 to 1 at edge1.
float smoothStep(float edge0, float edge1, float x);
