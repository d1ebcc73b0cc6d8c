#pragma once
// The texels of a normalisation cube map. Looked up with any vector, such a cube gives back that
// vector's direction at unit length, encoded like a normal map; the fixed-function recipes use
// it to renormalise, per pixel, the light and half vectors that interpolation has shortened.
// Faces in GL's order (GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face): +x, -x, +y, -y, +z, -z.

#include <vector>

#include "geometry/vector3.h"
#include "image/image.h"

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

// The six faces, size x size RGB each, row 0 at t = 0 (the order glTexImage2D takes): texel
// (i, j) holds the unit direction towards the texel's centre ((i + 0.5) / size, (j + 0.5) / size),
// encoded and rounded (image/unit_vector_bytes.h).
std::vector<Image> normalisationCubeFaces(int size);
