#pragma once
// The texels of a normalisation cube map. Looked up with any vector, such a cube gives back that
// vector's direction at unit length, encoded as a normal map encodes it; the fixed-function recipes
// use it to renormalise, per pixel, the light and half vectors that interpolation has shortened.
// Faces in GL's order (GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face): +x, -x, +y, -y, +z, -z.

#include <cstdint>
#include <vector>

#include "geometry/vector3.h"

constexpr int cubeFaceCount = 6;

// The direction a cube map looks up at face coordinates (s, t), each from 0 to 1, as
// GL_ARB_texture_cube_map maps a direction's major axis to a face and the two others to s and t.
// Not normalised: its major component is +1 or -1.
Vector3 cubeFaceDirection(int face, float s, float t);

// Where a direction is looked up: the inverse of cubeFaceDirection.
struct CubeLookup {
    int face = 0;
    float s = 0.5f;
    float t = 0.5f;
};
CubeLookup cubeLookup(Vector3 direction);

// One face: size x size texels of three 16-bit channels, rows from t = 0 (the order
// glTexImage2D takes). Sixteen bits, not eight: a byte's rounding alone would put half a step of
// error into every lookup, more than a renormalised vector gains where triangles are small.
struct CubeFaceTexels {
    int size = 0;
    std::vector<uint16_t> texels;
};

// The six faces: texel (i, j) holds the unit direction towards the texel's centre
// ((i + 0.5) / size, (j + 0.5) / size), each component v as (v + 1) * 32767.5, rounded.
std::vector<CubeFaceTexels> normalisationCubeFaces(int size);
