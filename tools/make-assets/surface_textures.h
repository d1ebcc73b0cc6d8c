#pragma once
// The textures of the model's three materials, one for each way the demo obtains a normal map:
//   stone  - a colour picture only: the demo reads it as its own height map (its red channel),
//            so the joints, cracks and pits are drawn dark;
//   brick  - a colour picture and a separate grey height map, turned into a normal map by the
//            demo;
//   metal  - a colour picture and a ready tangent-space normal map, used as it is.
// Every picture tiles seamlessly, because the model repeats its textures and the normal-map
// conversion wraps around the edges. Rows count from the bottom, v up, as Image holds them.

#include "image/image.h"

// Weathered limestone in blocks, 3 components; the red channel doubles as the height.
Image makeStoneTexture(int side);

struct BrickTextures {
    Image colour;  // 3 components
    Image height;  // 3 components, grey (the height map is read from its first channel)
};
// Bricks in stretcher bond, four to a row and eight courses to the tile.
BrickTextures makeBrickTextures(int side);

struct MetalTextures {
    Image colour;     // 3 components
    Image normalMap;  // 3 components, each unit normal encoded as (n + 1) * 127.5
};
// Hammered bronze: a brushed colour and a normal map of overlapping hammer dents.
MetalTextures makeMetalTextures(int side);
