#pragma once
// PNG inputs for the fuzz targets with every chunk's checksum made right. A mutated byte almost
// always breaks a chunk's CRC, and the reader refuses such a file before its decoder sees it;
// mending the sums lets the mutations reach the decoder, while the unmended input still checks
// the refusal.

#include <cstdint>
#include <vector>

#include "image/png_chunks.h"

inline std::vector<uint8_t> withChunkSumsMended(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    size_t offset = sizeof pngSignature;
    while (offset + 12 <= bytes.size()) {
        const uint64_t length = uint64_t(bytes[offset]) << 24 | uint64_t(bytes[offset + 1]) << 16 |
                                uint64_t(bytes[offset + 2]) << 8 | uint64_t(bytes[offset + 3]);
        if (length > bytes.size() - offset - 12) {
            break;
        }
        const uint32_t crc = pngCrc32(&bytes[offset + 4], size_t(length) + 4);
        uint8_t* sum = &bytes[offset + 8 + size_t(length)];
        sum[0] = uint8_t(crc >> 24);
        sum[1] = uint8_t(crc >> 16);
        sum[2] = uint8_t(crc >> 8);
        sum[3] = uint8_t(crc);
        offset += size_t(length) + 12;
    }
    return bytes;
}
