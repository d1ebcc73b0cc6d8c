#pragma once
// PNG output for the tools: lossless, and read by every image viewer and browser, where a
// 24-bit BMP is not always welcome. The demo itself never writes PNG.

#include <string>

#include "image/image.h"

// Writes a 3-component image as an 8-bit RGB PNG, taking the rows bottom-up and the channel
// order from bgrOrder as Image holds them, so the file shows the picture upright. False when
// the image is empty or has another component count, or the file cannot be written.
bool writePng(const Image& image, const std::string& fileName);
