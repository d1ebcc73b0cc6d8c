#pragma once
// A model of the user's own, as someone would bring one: a textured cube (or tower) written as
// OBJ with its material, turned into 3DS by assimp (Debian package assimp-utils), which keeps
// OBJ's Y-up coordinates as they are, and its red and green checker texture beside the 3DS file,
// in a folder of its own far from any data folder.

#include <string>

#include "image/image.h"

struct OwnModel {
    std::string modelFile;    // <folder>/own/cube.3ds
    std::string textureFile;  // <folder>/own/skin.bmp, the name the material gives
};

// The texture as a user may have it: the name the material gives, as written on Windows, and
// the file actually beside the model, under own/. The file's ending picks what is written: the
// red and green checker as .bmp or .png, or as .tga a grey one (60 and 200) of 8-bit grey. An
// empty name leaves the model untextured: its material is orange (diffuse 0.9, 0.5, 0.2) and
// names no texture, no texture coordinates are written, and a normal per face is, as exporters
// write a box (assimp then gives each face vertices of its own).
struct OwnTexture {
    std::string storedName = "skin.bmp";
    std::string file = "skin.bmp";
};

// The mesh: the cube of side 2 about the origin, or a tower standing on y = 0 the Y-up way, a
// square of height / 3 a side and height tall, with the whole texture on each face.
struct OwnMesh {
    bool tower = false;
    float height = 3.0f;
};

// The mesh as OBJ under the material "skin" of cube.mtl; with texture coordinates when it is
// textured, else with a normal per face.
std::string ownMeshObj(const OwnMesh& mesh, bool textured);

// 64 x 64 squares of 8: red and green with 3 components, grey 60 and 200 with 1.
Image checkerTexture(int components);

// text as the whole file at path; false when it cannot be written.
bool writeText(const std::string& path, const std::string& text);

// `assimp export from to`, with -f<format> when format is not empty; false with the reason
// when assimp is missing or fails.
bool assimpExport(const std::string& from, const std::string& to, const std::string& format,
                  std::string& error);

// Writes the model into folder; false with the reason when assimp is missing or fails.
bool writeOwnModel(const std::string& folder, OwnModel& model, std::string& error,
                   const OwnTexture& texture = {}, const OwnMesh& mesh = {});

// Pixels of the picture in the texture's pure red or pure green, taken apart: a 24- or 32-bit
// picture in either channel order. Shading changes how bright they are, not their hue.
struct CheckerPixels {
    long red = 0;
    long green = 0;
};
CheckerPixels countCheckerPixels(const Image& picture);
