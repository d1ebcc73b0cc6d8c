#include "image/normalisation_cube.h"

#include <algorithm>
#include <cmath>

namespace {
// A component v of a unit vector as (v + 1) / 2 of the 16-bit scale, rounded: DOT3's expansion
// 2 c - 1 gives it back within half a step. In double precision: a float holds 65535 only to
// 1/256, which would show in the last step.
uint16_t encodedComponent(double component) {
    const double scaled = std::round((component + 1.0) * 32767.5);
    return static_cast<uint16_t>(std::min(65535.0, std::max(0.0, scaled)));
}
}  // namespace

Vector3 cubeFaceDirection(int face, float s, float t) {
    const float a = 2.0f * s - 1.0f;
    const float b = 2.0f * t - 1.0f;
    switch (face) {
        case 0:
            return Vector3(1.0f, -b, -a);
        case 1:
            return Vector3(-1.0f, -b, a);
        case 2:
            return Vector3(a, 1.0f, b);
        case 3:
            return Vector3(a, -1.0f, -b);
        case 4:
            return Vector3(a, -b, 1.0f);
        default:
            return Vector3(-a, -b, -1.0f);
    }
}

CubeLookup cubeLookup(Vector3 d) {
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    // sc, tc and the major axis' magnitude by the extension's table.
    float sc = 0.0f;
    float tc = 0.0f;
    float major = 1.0f;
    CubeLookup lookup;
    if (ax >= ay && ax >= az) {
        lookup.face = d.x >= 0.0f ? 0 : 1;
        sc = d.x >= 0.0f ? -d.z : d.z;
        tc = -d.y;
        major = ax;
    } else if (ay >= az) {
        lookup.face = d.y >= 0.0f ? 2 : 3;
        sc = d.x;
        tc = d.y >= 0.0f ? d.z : -d.z;
        major = ay;
    } else {
        lookup.face = d.z >= 0.0f ? 4 : 5;
        sc = d.z >= 0.0f ? d.x : -d.x;
        tc = -d.y;
        major = az;
    }
    if (major > 0.0f) {
        lookup.s = 0.5f * (sc / major + 1.0f);
        lookup.t = 0.5f * (tc / major + 1.0f);
    }
    return lookup;
}

std::vector<CubeFaceTexels> normalisationCubeFaces(int size) {
    std::vector<CubeFaceTexels> faces;
    if (size <= 0) {
        return faces;
    }
    for (int face = 0; face < cubeFaceCount; ++face) {
        CubeFaceTexels texels;
        texels.size = size;
        texels.texels.resize(size_t(size) * size_t(size) * 3);
        uint16_t* texel = texels.texels.data();
        for (int j = 0; j < size; ++j) {
            for (int i = 0; i < size; ++i) {
                const Vector3 towards = cubeFaceDirection(face, (float(i) + 0.5f) / float(size),
                                                          (float(j) + 0.5f) / float(size));
                // The major component is 1, so the length is never 0.
                const double length = std::sqrt(double(towards.x) * towards.x +
                                                 double(towards.y) * towards.y +
                                                 double(towards.z) * towards.z);
                texel[0] = encodedComponent(towards.x / length);
                texel[1] = encodedComponent(towards.y / length);
                texel[2] = encodedComponent(towards.z / length);
                texel += 3;
            }
        }
        faces.push_back(std::move(texels));
    }
    return faces;
}
