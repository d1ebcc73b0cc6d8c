#pragma once
// The generated planet of the globe view: one elevation field on the unit sphere, seen twice,
// as the grey height map data/earth_NVIDIA_SDK.JPG (higher is brighter, the sea flat black)
// and as the colour picture data/Earth.jpg, so that every bump has the colour of its terrain.
//
// Both pictures are equirectangular in the globe's own texture layout: s runs from 0 to 1
// eastward starting at the +Z meridian, t from 0 at the south pole to 1 at the north pole.
// Each texel samples a 3D noise field at its direction on the sphere, so the pictures join
// without a seam at 0/360 degrees and hold no stretched noise at the poles.

#include "image/image.h"

struct Planet {
    Image heightMap;  // 1 component
    Image colour;     // 3 components, red, green, blue
};

Planet makePlanet(int width, int height);

// The point of the unit sphere that texel centre (column, row) shows, rows counted from the
// bottom (south) as Image holds them; the same mapping the globe's texture coordinates make.
void planetDirection(int width, int height, int column, int row, float& x, float& y, float& z);
