// The JPEG reader on arbitrary bytes.

#include "tests/fuzz/image_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzImageReader(data, size, static_cast<FuzzedReader>(readJpeg));
    return 0;
}
