#pragma once
// ImageMagick's own decode of a picture file, to check the files the tools write against a
// reader that is not the program's.

#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"

// The pixels of file as ImageMagick reads them: 8-bit RGB, top row first. Empty when
// ImageMagick cannot read it.
std::vector<uint8_t> magickRgbTopDown(const std::string& file);

// A 3-component Image (rows bottom-up, either channel order) as 8-bit RGB, top row first.
std::vector<uint8_t> rgbTopDown(const Image& image);
