// The whole path a picture takes before it is uploaded: the reader its first bytes point to,
// then the normal-map conversion, then the fit to power-of-two sides within a small limit.

#include <cstdlib>

#include "image/normal_map.h"
#include "image/resample.h"
#include "tests/fuzz/image_fuzz_check.h"
#include "tests/fuzz/png_checksums.h"

namespace {
using Reader = FuzzedReader;

// By signature, as a user's file would be named: BMP's "BM", JPEG's start-of-image marker,
// PNG's first bytes, and TGA, which has no signature, for everything else.
Reader readerFor(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        return static_cast<Reader>(readBmp);
    }
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
        return static_cast<Reader>(readJpeg);
    }
    if (size >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') {
        return static_cast<Reader>(readPng);
    }
    return static_cast<Reader>(readTga);
}

// Big enough for a few halvings, small enough to keep each input quick.
constexpr int fitLimit = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Reader reader = readerFor(data, size);
    // A PNG with a mutated byte would nearly always stop at its checksums.
    const std::vector<uint8_t> bytes = reader == static_cast<Reader>(readPng)
                                           ? withChunkSumsMended(data, size)
                                           : std::vector<uint8_t>(data, data + size);
    const Image image = fuzzImageReader(bytes.data(), bytes.size(), reader);
    if (image.empty()) {
        return 0;
    }
    Image normals = normalMapFromHeightMap(image, 2.0f);
    if (normals.empty()) {
        return 0;
    }
    if (normals.width != image.width || normals.height != image.height || normals.components != 3) {
        std::abort();
    }
    if (!fitTextureSize(normals, fitLimit)) {
        return 0;
    }
    if (normals.width > fitLimit || normals.height > fitLimit || !isPowerOfTwo(normals.width) ||
        !isPowerOfTwo(normals.height) ||
        normals.pixels.size() != size_t(normals.width) * size_t(normals.height) * 3) {
        std::abort();
    }
    return 0;
}
