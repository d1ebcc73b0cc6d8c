#pragma once
// What every image reader must hold to on any input: an Image that is either empty or exactly
// as large as its sides say. Shared by the image fuzz targets.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "image/image.h"

// Returns what the reader made of the bytes, after checking it.
inline Image fuzzImageReader(const uint8_t* data, size_t size, Image (*reader)(std::FILE*)) {
    if (size == 0) {
        return {};  // fmemopen refuses an empty buffer; an empty file is a test case of its own
    }
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) {
        return {};
    }
    Image image = reader(file);
    std::fclose(file);
    if (image.empty()) {
        return image;
    }
    const uint64_t expected =
        uint64_t(image.width) * uint64_t(image.height) * uint64_t(image.components);
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected ||
        (image.components != 1 && image.components != 3 && image.components != 4)) {
        std::abort();
    }
    return image;
}
