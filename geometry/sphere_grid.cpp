#include "geometry/sphere_grid.h"

#include <cmath>

namespace {
Vector3 seed(float phi) {
    return Vector3(0.0f, std::sin(phi), std::cos(phi));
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
    return SphereBand{t, 1.0f / n + t, seed(phi), seed(phi + deltaPhi),
                      seed(phi + 2.0f * deltaPhi)};
}

SphereColumn sphereColumn(int column, int divisionM) {
    const float s = static_cast<float>(column) / static_cast<float>(divisionM);
    return columnAt(s, s * 360.0f);
}

SphereColumn sphereColumnBeforeSeam(int divisionM) {
    const float step = 360.0f / static_cast<float>(divisionM);
    return columnAt(-1.0f / static_cast<float>(divisionM), -step);
}
