#pragma once
// Files for the image tests: a scratch folder, raw bytes in and out, and ImageMagick as the
// independent writer and decoder that the readers are checked against.

#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"

// A fresh folder for this test program's files, removed at exit.
const std::string& scratchFolder();
// scratchFolder() / name.
std::string scratchPath(const std::string& name);

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::string& path);

// Pseudo-random bytes, the same for the same seed.
std::vector<uint8_t> noiseBytes(size_t count, uint32_t seed);
// An image of the given pixels; one of noiseBytes.
Image imageOfBytes(int width, int height, int components, std::vector<uint8_t> pixels);
Image noiseImage(int width, int height, int components, uint32_t seed);

// A normal map with steep edges, whose averaged levels hold short vectors: terraces of noise
// of this seed, like grout and carvings.
Image carvedNormalMap(int width, int height, uint32_t seed);
// The length of a texel's vector as DOT3 expands it (each byte b as b / 127.5 - 1).
double encodedLength(const uint8_t* texel);

// Runs `convert ARGS` and returns its standard output; an empty result and a test failure
// naming the command when it does not succeed (or ImageMagick is not installed).
std::vector<uint8_t> runConvert(const std::string& arguments);

// Writes raw interleaved pixels (top row first, as ImageMagick takes them) of the given
// channel layout ("gray", "rgb" or "rgba") into a file of the format the name, the options
// and an optional format prefix choose, e.g. makeWithMagick("a.tga", 9, 5, "rgb", pixels,
// "-compress RLE") or (..., "-type palette", "BMP3").
void makeWithMagick(const std::string& path, int width, int height, const std::string& layout,
                    const std::vector<uint8_t>& topDownPixels, const std::string& options = "",
                    const std::string& format = "");

// ImageMagick's own decode of a file as 8-bit "gray", "rgb" or "rgba", top row first (its
// orientation applied: ImageMagick keeps a TGA's rows as stored and only notes the origin).
std::vector<uint8_t> decodeWithMagick(const std::string& path, const std::string& layout);

// The pixels of an Image as ImageMagick lays them out: top row first, red-green-blue order.
std::vector<uint8_t> topDownRgbOrder(const Image& image);

// Writes bytes to scratchPath(name) and reads them back with readImageFile.
Image readFileOf(const std::string& name, const std::vector<uint8_t>& bytes);
