#pragma once
// The yardstick of the texture loads: a JPEG file decoded by libjpeg and nothing else, scan
// lines into one buffer, no flipping, no resampling, no upload.

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be opened or libjpeg gives up on it (the error is caught, the
// process goes on).
bool decodeJpegPlainly(const std::string& fileName, std::vector<uint8_t>& pixels, int& width,
                       int& height, int& components);

// Every .jpg or .jpeg file (any case) under folder, sorted, as paths relative to it.
std::vector<std::string> jpegFilesUnder(const std::string& folder);
