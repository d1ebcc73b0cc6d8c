// The PNG reader on arbitrary bytes, as they come (the checksum refusals) and with the chunk
// checksums mended (the chunk walk's other checks, the size limits and the decoder).

#include "tests/fuzz/image_fuzz_check.h"
#include "tests/fuzz/png_checksums.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reader = static_cast<FuzzedReader>(readPng);
    fuzzImageReader(data, size, reader);
    const std::vector<uint8_t> mended = withChunkSumsMended(data, size);
    fuzzImageReader(mended.data(), mended.size(), reader);
    return 0;
}
