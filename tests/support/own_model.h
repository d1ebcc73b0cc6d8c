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

// Writes the model into folder; false with the reason when assimp is missing or fails.
bool writeOwnModel(const std::string& folder, OwnModel& model, std::string& error);

// Pixels of the picture in the texture's pure red or pure green, taken apart: a 24- or 32-bit
// picture in either channel order. Shading changes how bright they are, not their hue.
struct CheckerPixels {
    long red = 0;
    long green = 0;
};
CheckerPixels countCheckerPixels(const Image& picture);
