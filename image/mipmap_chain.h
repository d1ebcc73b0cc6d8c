#pragma once
// Mipmap levels built on the CPU with the rounding of Mesa llvmpipe's own generation, so that a
// texture uploaded level by level holds the very bytes the driver would have generated. The
// driver samples each level bilinearly at the centres of 2 x 2 blocks: it averages the two
// horizontal pairs, each rounded half up, then averages those two results the same way.
//
// Only sides that are powers of two halve into exact 2 x 2 blocks; the driver samples other
// sides at fractional positions, which this chain does not imitate.

#include <vector>

#include "image/image.h"

// Both sides are powers of two (1 counts as one).
bool hasPowerOfTwoSides(const Image& image);

// The next smaller level of a level with power-of-two sides: each side halved, a side of 1
// staying 1 (its texels are then paired with themselves). Keeps components and bgrOrder.
Image nextMipmapLevel(const Image& level);

// Levels 1 and on, down to 1 x 1, of a base level with power-of-two sides; empty for an empty
// image or other sides.
std::vector<Image> buildMipmapChain(const Image& base);

// Makes one level from the level above it: nextMipmapLevel, or a variant of it.
using NextLevel = Image (*)(const Image& level);
// The same chain with each level made from the one before by next.
std::vector<Image> buildLevelChain(const Image& base, NextLevel next);

// Three-component texels widened to four bytes (the fourth 255), in the same channel order, as
// the driver stores them; other images are returned unchanged.
Image withFourByteTexels(const Image& image);
