#include "geometry/sphere_grid.h"

#include <algorithm>
#include <cmath>

namespace {
Vector3 seed(float phi) {
    return Vector3(0.0f, std::sin(phi), std::cos(phi));
}

// The float pi/2 lies past the true pole, and sums of float steps miss it either way, which
// would put a pole ring just beyond its pole, where the eastward chords point west. The pole
// rings therefore go no further than the largest float latitude short of the pole (its cosine
// is 7.5e-8, so the ring is the pole to float precision); every other ring keeps its computed
// latitude, and the ring beyond the north pole that the last band looks up to stays beyond.
constexpr float poleLatitude = 1.5707963f;

Vector3 ringSeed(int ring, int divisionN, float phi) {
    if (ring == 0) {
        return seed(std::max(phi, -poleLatitude));
    }
    if (ring == divisionN) {
        return seed(std::min(phi, poleLatitude));
    }
    return seed(phi);
}

SphereColumn columnAt(float s, float degrees) {
    const float angle = degrees * degreesToRadians;
    return SphereColumn{s, std::cos(angle), std::sin(angle)};
}
}  // namespace

SphereBand sphereBand(int band, int divisionN) {
    const float n = static_cast<float>(divisionN);
    const float deltaPhi = spherePi / n;
    const float t = static_cast<float>(band) / n;
    const float phi = t * spherePi - sphereHalfPi;
    return SphereBand{t, 1.0f / n + t, ringSeed(band, divisionN, phi),
                      ringSeed(band + 1, divisionN, phi + deltaPhi),
                      ringSeed(band + 2, divisionN, phi + 2.0f * deltaPhi)};
}

SphereColumn sphereColumn(int column, int divisionM) {
    const float s = static_cast<float>(column) / static_cast<float>(divisionM);
    return columnAt(s, s * 360.0f);
}

SphereColumn sphereColumnBeforeSeam(int divisionM) {
    const float step = 360.0f / static_cast<float>(divisionM);
    return columnAt(-1.0f / static_cast<float>(divisionM), -step);
}
