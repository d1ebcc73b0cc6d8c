#pragma once
// Bringing images to power-of-two sides within the implementation's texture size limit.
//
// The four image functions never change their source; each returns a new Image with the
// source's components and bgrOrder, or an empty one when the source is empty, too small or
// memory cannot be obtained. Every channel is treated alike, whatever it means.

#include "image/image.h"

// Stretches to power-of-two sides (rounding up), then halves until both sides are within
// maxSide (the implementation's texture size limit; 0 or less means no limit). False when the
// image is empty or memory runs out (then it is left empty).
bool fitTextureSize(Image& image, int maxSide);

// Bilinear resampling whose sample positions run from 0 to the full source side, so the last
// output row and column repeat the last source ones. Values are truncated, not rounded.
Image resampleBilinear(const Image& source, int newWidth, int newHeight);

// Pixel averaging by two along one or both axes (truncating integer means); the halved sides
// must be at least 2.
Image halveWidth(const Image& source);
Image halveHeight(const Image& source);
Image halveBoth(const Image& source);

// True when exactly one bit is set (1 counts, 0 does not).
bool isPowerOfTwo(int side);
