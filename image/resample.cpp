#include "image/resample.h"

#include <cmath>
#include <new>

namespace {
// An image of the given sides with source's layout; empty when memory cannot be obtained.
Image blankLike(const Image& source, int width, int height) {
    Image result;
    result.bgrOrder = source.bgrOrder;
    const size_t size = size_t(width) * size_t(height) * size_t(source.components);
    try {
        result.pixels.resize(size);
    } catch (const std::bad_alloc&) {
        return {};
    }
    result.width = width;
    result.height = height;
    result.components = source.components;
    return result;
}

// The blank result of halving source by 1 or 2 along each axis; empty when a halved side has
// fewer than two pixels or memory runs out.
Image halvedBlank(const Image& source, int widthDivisor, int heightDivisor) {
    if (source.empty() || source.width < widthDivisor || source.height < heightDivisor) {
        return {};
    }
    return blankLike(source, source.width / widthDivisor, source.height / heightDivisor);
}

int nextPowerOfTwo(int side) {
    int power = 1;
    while (power < side) {
        power *= 2;
    }
    return power;
}

// Where output step i of count lands on a source side: from 0 to the full side.
float samplePosition(int i, int count, int side) {
    if (count == 1) {
        return 0.0f;  // a single output sample sits at the start rather than at 0 / 0
    }
    return static_cast<float>(i) / static_cast<float>(count - 1) * static_cast<float>(side);
}

bool replaceWith(Image& image, Image next) {
    image = std::move(next);
    return !image.empty();
}
}  // namespace

bool isPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

Image resampleBilinear(const Image& source, int newWidth, int newHeight) {
    if (source.empty() || newWidth <= 0 || newHeight <= 0 ||
        uint64_t(newWidth) * uint64_t(newHeight) * uint64_t(source.components) > maxImageBytes) {
        return {};
    }
    Image result = blankLike(source, newWidth, newHeight);
    std::vector<float> values;
    try {
        values.assign(source.pixels.begin(), source.pixels.end());
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (result.empty()) {
        return {};
    }
    const int w = source.width;
    const int h = source.height;
    const size_t c = size_t(source.components);
    auto at = [&](int x, int y) { return &values[(size_t(y) * size_t(w) + size_t(x)) * c]; };
    uint8_t* out = result.pixels.data();
    for (int i = 0; i < newHeight; ++i) {
        const float sy = samplePosition(i, newHeight, h);
        const int iy = static_cast<int>(std::floor(sy));
        const float fy = sy - std::floor(sy);
        for (int j = 0; j < newWidth; ++j, out += c) {
            const float sx = samplePosition(j, newWidth, w);
            const int ix = static_cast<int>(std::floor(sx));
            const float fx = sx - std::floor(sx);
            const bool inRow = ix < w - 1;
            const bool inColumn = iy < h - 1;
            // The last row and column repeat themselves instead of reading past the edge.
            const float* p00 = at(inRow ? ix : w - 1, inColumn ? iy : h - 1);
            const float* p10 = inRow ? p00 + c : p00;
            const float* p01 = inColumn ? p00 + size_t(w) * c : p00;
            const float* p11 = inColumn ? p10 + size_t(w) * c : p10;
            for (size_t k = 0; k < c; ++k) {
                float value;
                if (inRow && inColumn) {
                    value = ((1 - fx) * p00[k] + fx * p10[k]) * (1 - fy) +
                            ((1 - fx) * p01[k] + fx * p11[k]) * fy;
                } else if (inRow) {
                    value = (1 - fx) * p00[k] + fx * p10[k];
                } else if (inColumn) {
                    value = (1 - fy) * p00[k] + fy * p01[k];
                } else {
                    value = p00[k];
                }
                out[k] = static_cast<uint8_t>(value);
            }
        }
    }
    return result;
}

Image halveWidth(const Image& source) {
    Image result = halvedBlank(source, 2, 1);
    if (result.empty()) {
        return {};
    }
    const size_t c = size_t(source.components);
    const size_t inRow = size_t(source.width) * c;
    uint8_t* out = result.pixels.data();
    for (int y = 0; y < result.height; ++y) {
        const uint8_t* in = source.pixels.data() + size_t(y) * inRow;
        for (int x = 0; x < result.width; ++x, in += 2 * c, out += c) {
            for (size_t k = 0; k < c; ++k) {
                out[k] = static_cast<uint8_t>((in[k] + in[k + c]) >> 1);
            }
        }
    }
    return result;
}

Image halveHeight(const Image& source) {
    Image result = halvedBlank(source, 1, 2);
    if (result.empty()) {
        return {};
    }
    const size_t rowBytes = size_t(source.width) * size_t(source.components);
    uint8_t* out = result.pixels.data();
    for (int y = 0; y < result.height; ++y, out += rowBytes) {
        const uint8_t* lower = source.pixels.data() + size_t(2 * y) * rowBytes;
        const uint8_t* upper = lower + rowBytes;
        for (size_t i = 0; i < rowBytes; ++i) {
            out[i] = static_cast<uint8_t>((lower[i] + upper[i]) >> 1);
        }
    }
    return result;
}

Image halveBoth(const Image& source) {
    Image result = halvedBlank(source, 2, 2);
    if (result.empty()) {
        return {};
    }
    const size_t c = size_t(source.components);
    const size_t inRow = size_t(source.width) * c;
    uint8_t* out = result.pixels.data();
    for (int y = 0; y < result.height; ++y) {
        const uint8_t* lower = source.pixels.data() + size_t(2 * y) * inRow;
        const uint8_t* upper = lower + inRow;
        for (int x = 0; x < result.width; ++x, lower += 2 * c, upper += 2 * c, out += c) {
            for (size_t k = 0; k < c; ++k) {
                const int sum = lower[k] + lower[k + c] + upper[k] + upper[k + c];
                out[k] = static_cast<uint8_t>(sum >> 2);
            }
        }
    }
    return result;
}

bool fitTextureSize(Image& image, int maxSide) {
    if (image.empty()) {
        return false;
    }
    // Beyond this a side cannot be rounded up to a power of two that an int still holds.
    constexpr int largestSide = 1 << 30;
    if (image.width > largestSide || image.height > largestSide) {
        image.release();
        return false;
    }
    if (!isPowerOfTwo(image.width) || !isPowerOfTwo(image.height)) {
        const int width = nextPowerOfTwo(image.width);
        const int height = nextPowerOfTwo(image.height);
        if (!replaceWith(image, resampleBilinear(image, width, height))) {
            return false;
        }
    }
    if (maxSide <= 0) {
        return true;
    }
    while (image.width > maxSide && image.height > maxSide) {
        if (!replaceWith(image, halveBoth(image))) {
            return false;
        }
    }
    while (image.width > maxSide) {
        if (!replaceWith(image, halveWidth(image))) {
            return false;
        }
    }
    while (image.height > maxSide) {
        if (!replaceWith(image, halveHeight(image))) {
            return false;
        }
    }
    return true;
}
