// The whole path a picture takes before it is uploaded: the reader its first bytes point to,
// then the normal-map conversion, then the fit to power-of-two sides within a small limit.

#include <cstdlib>

#include "image/normal_map.h"
#include "image/resample.h"
#include "tests/fuzz/image_fuzz_check.h"

namespace {
using Reader = Image (*)(std::FILE*);

// By signature, as a user's file would be named: BMP's "BM", JPEG's start-of-image marker, and
// TGA, which has no signature, for everything else.
Reader readerFor(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        return static_cast<Reader>(readBmp);
    }
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
        return static_cast<Reader>(readJpeg);
    }
    return static_cast<Reader>(readTga);
}

// Big enough for a few halvings, small enough to keep each input quick.
constexpr int fitLimit = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Image image = fuzzImageReader(data, size, readerFor(data, size));
    if (image.empty()) {
        return 0;
    }
    Image normals = normalMapFromHeightMap(image, 2.0f);
    if (normals.empty()) {
        return 0;
    }
    if (normals.width != image.width || normals.height != image.height ||
        normals.components != 3) {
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
