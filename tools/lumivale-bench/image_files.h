#pragma once
// The files the benchmark measures on: one 2048 x 1024 height map stored as a grey JPEG, a
// colour JPEG, a 24-bit BMP and a 24-bit TGA, written by the bench into a folder of its own.

#include <string>

#include "image/image.h"

struct BenchFiles {
    std::string greyJpeg;
    std::string colourJpeg;
    std::string bmp;
    std::string tga;
};

// A smooth relief with fine noise on top, like a real height map: flat areas and slopes.
Image makeHeightPicture(int width, int height, int components);

// Writes the four files into folder; false with a reason naming the file when it cannot.
bool writeBenchFiles(const std::string& folder, BenchFiles& files, std::string& error);
