#pragma once
// Where the build writes the generated assets, and the small helpers the asset tests share.

#include <gtest/gtest.h>

#include <string>

#include "image/image.h"

inline std::string generatedDataDir() {
    return std::string(LUMIVALE_BUILD_DIR) + "/data";
}

inline std::string generatedFile(const std::string& name) {
    return generatedDataDir() + "/" + name;
}

// Reads a generated picture through the demo's own reader; fails the test when it yields none.
inline ::testing::AssertionResult readGenerated(const std::string& name, Image& image) {
    image = readImageFile(generatedFile(name));
    if (image.empty()) {
        return ::testing::AssertionFailure()
               << "the demo's readers get no picture from " << generatedFile(name)
               << " (is the build's data/ generated?)";
    }
    return ::testing::AssertionSuccess();
}

// The first channel of the pixel in `column` of the row `rowFromTop` rows below the top edge.
inline int channelFromTop(const Image& image, int column, int rowFromTop) {
    const size_t row = static_cast<size_t>(image.height - 1 - rowFromTop);
    return image.pixels[(row * image.width + column) * image.components];
}
