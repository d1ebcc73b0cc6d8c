#pragma once
// Tangent-space normal maps from grey-scale height maps: a Sobel gradient scaled by a strength,
// each unit normal encoded as the bytes (v + 1) * 127.5 in red, green and blue.

#include <cstdint>

#include "image/image.h"

// The first channel of the pixel at column (x mod width), row (y mod height), for x from -1 to
// width and y from -1 to height: the neighbours of the conversion wrap around every edge.
uint8_t heightAt(const Image& heightImage, int x, int y);

// The normal map of heightImage: 3 components, the same size, bgrOrder false; empty when the
// height image is empty or memory cannot be obtained. Only the first channel is read.
// Large maps are converted in row strips on a few threads; the bytes do not depend on how many.
Image makeNormalMap(const Image& heightImage, float strength);
// The same on exactly threadCount strips (fewer when there are fewer rows).
Image makeNormalMap(const Image& heightImage, float strength, int threadCount);

// The conversion of a height map as a loader reads it: the height is taken from the red
// channel, wherever the file put it, then turned into a normal map as above.
Image normalMapFromHeightMap(Image heights, float strength);
// Its first step: the red channel alone as a one-channel image, the colour pixels let go
// before it returns; a one-channel image as it is; empty when memory cannot be had.
Image heightChannel(Image heights);
