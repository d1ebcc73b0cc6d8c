#pragma once
// What every image reader must hold to on any input: an Image that is either empty, with the
// reason why, or exactly as large as its sides say, with none. Shared by the image fuzz targets.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "image/image.h"

using FuzzedReader = Image (*)(std::FILE* file, ImageProblem& problem);

// Returns what the reader made of the bytes, after checking it.
inline Image fuzzImageReader(const uint8_t* data, size_t size, FuzzedReader reader) {
    if (size == 0) {
        return {};  // fmemopen refuses an empty buffer; an empty file is a test case of its own
    }
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) {
        return {};
    }
    ImageProblem problem;
    Image image = reader(file, problem);
    std::fclose(file);
    if (image.empty()) {
        // Every refusal says why, and a stream that opened is never a missing file.
        if (problem.fault == ImageFault::None || problem.fault == ImageFault::Missing ||
            problem.reason.empty()) {
            std::abort();
        }
        return image;
    }
    if (problem.fault != ImageFault::None) {
        std::abort();
    }
    const uint64_t expected =
        uint64_t(image.width) * uint64_t(image.height) * uint64_t(image.components);
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected ||
        (image.components != 1 && image.components != 3 && image.components != 4)) {
        std::abort();
    }
    return image;
}
