#pragma once
// The encoders the demo itself never needs: it only reads JPEG and TGA files, while the
// generator has to make them. (BMP files go through the demo's own writeBmp.)

#include <string>

#include "image/image.h"

// Writes a 1-component (grey-scale) or 3-component (colour) image as a baseline JPEG with
// optimised Huffman tables. Rows are taken bottom row first, as Image holds them. Returns
// false, writing nothing useful, when the image has another component count or the file
// cannot be written; libjpeg's own complaint, if any, lands in `error`.
bool writeJpeg(const Image& image, const std::string& fileName, int quality, std::string& error);

// Writes a 3-component image as an uncompressed 24-bit TGA with the default bottom-left
// origin, so row 0 of the image is the first row in the file.
bool writeTga(const Image& image, const std::string& fileName);
