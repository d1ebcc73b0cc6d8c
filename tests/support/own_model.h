#pragma once
// A model of the user's own, as someone would bring one: a textured cube written as OBJ with
// its material, turned into 3DS by assimp (Debian package assimp-utils), and its red and green
// checker texture beside the 3DS file, in a folder of its own far from any data folder.

#include <string>

#include "image/image.h"

struct OwnModel {
    std::string modelFile;    // <folder>/own/cube.3ds
    std::string textureFile;  // <folder>/own/skin.bmp, the name the material gives
};

// The texture as a user may have it: the name the material gives, as written on Windows, and
// the file actually beside the model, under own/. The file's ending picks what is written: the
// red and green checker as .bmp or .png, or as .tga a grey one (60 and 200) of 8-bit grey.
struct OwnTexture {
    std::string storedName = "skin.bmp";
    std::string file = "skin.bmp";
};

// Writes the model into folder; false with the reason when assimp is missing or fails.
bool writeOwnModel(const std::string& folder, OwnModel& model, std::string& error,
                   const OwnTexture& texture = {});

// Pixels of the picture in the texture's pure red or pure green, taken apart: a 24- or 32-bit
// picture in either channel order. Shading changes how bright they are, not their hue.
struct CheckerPixels {
    long red = 0;
    long green = 0;
};
CheckerPixels countCheckerPixels(const Image& picture);
