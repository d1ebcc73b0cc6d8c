#include "image/picture_limit.h"

bool withinPictureLimit(uint64_t width, uint64_t height, uint64_t components) {
    // Sides come from 16- and 32-bit header fields: the product of three of them fits 64 bits
    // only when each is checked first.
    constexpr uint64_t largestSide = uint64_t{1} << 31;
    if (width > largestSide || height > largestSide || components > 16) {
        return false;
    }
    return width * height * components <= maxPictureBytes;
}

std::string pictureLimitText() {
    return std::to_string(maxPictureBytes >> 20) + " MiB of pixels";
}
