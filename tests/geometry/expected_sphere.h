#pragma once
// The grid the globe's mesh should hold, worked out independently of it from
// P(phi, theta) = (sin theta cos phi, sin phi, cos theta cos phi).

#include <vector>

#include "geometry/vector3.h"

// One vertex of the globe's stream: object coordinates, colour (where the stream has one) and
// texture coordinates.
struct StreamVertex {
    Vector3 position;
    float colour[3];
    float s;
    float t;
};

// The strip vertices the grid holds, band by band, in emission order; colours are not set.
std::vector<std::vector<StreamVertex>> expectedStrips(int divisionN, int divisionM);
