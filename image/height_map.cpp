#include "image/normal_map.h"

#include <new>

namespace {
// The red channel alone, wherever the file put it. The conversion reads nothing else, and a
// one-channel copy lets the colour pixels go before the normal map is made: a height map and
// its normal map of the same size are never held whole together.
Image redChannel(const Image& heights) {
    Image red;
    red.width = heights.width;
    red.height = heights.height;
    red.components = 1;
    const size_t count = size_t(heights.width) * size_t(heights.height);
    red.pixels.resize(count);
    const size_t c = size_t(heights.components);
    const size_t at = heights.bgrOrder && c >= 3 ? 2 : 0;
    for (size_t i = 0; i < count; ++i) {
        red.pixels[i] = heights.pixels[i * c + at];
    }
    return red;
}
}  // namespace

Image heightChannel(Image heights) {
    if (heights.components <= 1 || heights.empty()) {
        return heights;
    }
    Image red;
    try {
        red = redChannel(heights);
    } catch (const std::bad_alloc&) {
        return {};
    }
    heights.release();
    return red;
}

Image normalMapFromHeightMap(Image heights, float strength) {
    return makeNormalMap(heightChannel(std::move(heights)), strength);
}
