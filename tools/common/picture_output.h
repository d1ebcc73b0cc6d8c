#pragma once
// The format of a picture a tool writes follows the ending of its file name: .bmp for the
// demo's own 24-bit BMP, .png for PNG, in any case. Any other ending is refused before the
// picture is made.

#include <string>

#include "image/image.h"

enum class PictureFormat { Bmp, Png };

// The format for fileName; false with a reason naming the file when its ending is neither.
bool pictureFormatFor(const std::string& fileName, PictureFormat& format, std::string& error);

// Writes a 3-component image (rows bottom-up, channel order from bgrOrder) in format, as every
// output is (writeOutputFile): complete in fileName's place, or not at all, with the reason in
// error.
bool writePictureFile(const Image& image, const std::string& fileName, PictureFormat format,
                      std::string& error);
