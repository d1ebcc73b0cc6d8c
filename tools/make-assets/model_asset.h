#pragma once
// The default model, data/024model/model.3ds: a small stone plinth carrying a brick wall, two
// columns under a lintel and a hammered bronze knot on a pedestal. It is laid out for the
// model camera (eye at (0, 3, 10) looking along -z, light from (0, 5, 5)): every surface the
// camera sees faces it or the light, the brick and the knot fill the middle of the picture,
// and the knot's curvature sweeps the specular highlight across its normal map.

#include <string>
#include <vector>

#include "model3ds/writer3ds.h"
#include "tools/make-assets/mesh_builder.h"

// Texture file names, upper case as 3DS files usually hold them; the demo composes the
// normal-map candidates from the part before the dot ("BRICK" + "bump.tga", ...).
constexpr const char* stoneTextureFile = "STONE.JPG";  // read as its own height map
constexpr const char* brickTextureFile = "BRICK.JPG";
constexpr const char* brickHeightMapFile = "BRICKbump.tga";
constexpr const char* metalTextureFile = "METAL.BMP";
constexpr const char* metalNormalMapFile = "METALdot3.bmp";

// The model's meshes in world coordinates (Y up), one per object.
std::vector<Mesh> buildModelMeshes();

// The whole file: materials and objects, vertices turned into the file's Z-up system.
File3ds buildModelFile(const std::vector<Mesh>& meshes);
