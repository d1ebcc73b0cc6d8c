#pragma once
// Mipmap levels for normal maps. Averaging 2 x 2 texels of unit normals gives a shorter vector
// wherever they differ (at the edges of grout and carvings the levels hold normals 0.87 to 0.96
// long), and DOT3 takes that length as it is: the lit surface goes dark there. These levels are
// averaged as every chain is (image/mipmap_chain.h), then each texel is scaled back to unit
// length before it is encoded again.

#include <vector>

#include "image/image.h"

// Every texel's first three channels decoded as a vector (byte / 127.5 - 1, as DOT3 expands
// them), scaled to unit length and encoded again, rounded to the nearest byte; a fourth
// channel stays as it is, and so do texels shorter than 1/64, which have no direction worth
// keeping. Images of fewer than three components hold no vectors and are left alone. The
// same bytes on every processor: the vector paths (AVX2, SSE2) round as the plain one does.
void renormaliseTexels(Image& level);

// The next smaller level of a normal map: nextMipmapLevel, renormalised.
Image nextNormalMapLevel(const Image& level);

// Levels 1 and on of a normal map whose level 0 is base, each made from the renormalised level
// before it; empty where buildMipmapChain is.
std::vector<Image> buildNormalMapChain(const Image& base);
