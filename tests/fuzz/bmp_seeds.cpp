// Seeds for the BMP fuzz target: small uncompressed files of every accepted bit count, a
// padded and an unpadded 24-bit one, and a longer info header.

#include "tests/fuzz/seed_writer.h"

namespace {
std::vector<uint8_t> bmp(int width, int height, int bits, uint32_t infoSize, int paletteEntries) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits need 9 bytes and take (72 +
    // 31) / 32 * 4 = 12, while 4 pixels fill their 12 exactly.
    const uint32_t rowSize = (uint32_t(width) * uint32_t(bits) + 31) / 32 * 4;
    // Pixels follow the 14-byte file header, the info header and the palette: 14 + 40 + 2 * 4 = 62
    // for the 1-bit file.
    const uint32_t offset = 14 + infoSize + uint32_t(paletteEntries) * 4;
    std::vector<uint8_t> bytes = {'B', 'M'};
    appendLe(bytes, offset + rowSize * uint32_t(height), 4);
    appendLe(bytes, 0, 4);
    appendLe(bytes, offset, 4);
    appendLe(bytes, infoSize, 4);
    appendLe(bytes, uint32_t(width), 4);
    appendLe(bytes, uint32_t(height), 4);
    appendLe(bytes, 1, 2);
    appendLe(bytes, uint32_t(bits), 2);
    appendLe(bytes, 0, 4);
    appendLe(bytes, rowSize * uint32_t(height), 4);
    appendLe(bytes, 0, 8);
    appendLe(bytes, uint32_t(paletteEntries), 4);
    appendLe(bytes, 0, 4);
    // The fields above fill 54 bytes, so this changes nothing for a 40-byte info header and pads
    // the longer ones with zeros.
    bytes.resize(14 + infoSize, 0);
    for (int i = 0; i < paletteEntries; ++i) {
        appendLe(bytes, uint32_t(i) * 0x010305u, 4);
    }
    for (uint32_t i = 0; i < rowSize * uint32_t(height); ++i) {
        // The cast wraps at 256, so byte 7 is 259 - 256 = 3.
        bytes.push_back(uint8_t(i * 37));
    }
    return bytes;
}
}  // namespace

int main(int argc, char** argv) {
    return writeSeeds(argc, argv,
                      {
                          {"1bit.bmp", bmp(9, 2, 1, 40, 2)},
                          {"4bit.bmp", bmp(5, 2, 4, 40, 16)},
                          {"8bit.bmp", bmp(3, 2, 8, 40, 7)},
                          {"24bit-padded.bmp", bmp(3, 2, 24, 40, 0)},
                          {"24bit.bmp", bmp(4, 2, 24, 40, 0)},
                          {"32bit.bmp", bmp(2, 3, 32, 40, 0)},
                          {"24bit-v5.bmp", bmp(3, 2, 24, 124, 0)},
                          {"8bit-v4.bmp", bmp(3, 2, 8, 108, 4)},
                      });
}
