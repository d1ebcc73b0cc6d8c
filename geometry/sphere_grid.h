#pragma once
// The latitude/longitude grid that every sphere variant walks. Point (phi, theta) is the seed
// (0, sin phi, cos phi) turned by theta about +Y; theta = 0 lies on +Z, 90 degrees on +X.

#include "geometry/vector3.h"

constexpr float spherePi = 3.1415927f;
constexpr float sphereHalfPi = 1.5707964f;

struct SphereBand {
    float t;    // texture t of the lower ring
    float tUp;  // texture t of the upper ring
    Vector3 lowerSeed;
    Vector3 upperSeed;
    Vector3 aboveSeed;  // two rings up: beyond the north pole on the last band
};

struct SphereColumn {
    float s;
    float cosAngle;
    float sinAngle;
};

SphereBand sphereBand(int band, int divisionN);
// Column j = 0 .. divisionM.
SphereColumn sphereColumn(int column, int divisionM);
// The turn by minus one column step, which gives column 0 its western neighbour.
SphereColumn sphereColumnBeforeSeam(int divisionM);

inline Vector3 turned(Vector3 seed, const SphereColumn& column) {
    seed.rotateY(column.cosAngle, column.sinAngle);
    return seed;
}

// Band after band, south to north: emitColumn(band, j) for j = 0 .. divisionM gives column j's
// lower and then upper vertex, which makes the band one triangle strip.
template <typename EmitColumn>
void walkSphereGrid(int divisionN, int divisionM, EmitColumn emitColumn) {
    if (divisionN <= 0 || divisionM <= 0) {
        return;
    }
    for (int i = 0; i < divisionN; ++i) {
        const SphereBand band = sphereBand(i, divisionN);
        for (int j = 0; j <= divisionM; ++j) {
            emitColumn(band, j);
        }
    }
}
