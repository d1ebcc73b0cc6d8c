// Seeds for the TGA fuzz target: raw and run-length files of 16, 24 and 32 bits and of 8-bit
// grey, both origins, one with an image ID and a colour map.

#include "tests/fuzz/seed_writer.h"

namespace {
// Builds the 18-byte header, then the image ID, the colour map and the pixel data, in the order
// the format fixes. The data is taken as it is, so the caller must match it to the size and depth:
// 3 x 2 at 24 bits needs 18 bytes.
std::vector<uint8_t> tga(int type, int width, int height, int depth, int descriptor,
                         const std::vector<uint8_t>& data, int idLength = 0, int mapLength = 0) {
    std::vector<uint8_t> bytes = {uint8_t(idLength), uint8_t(mapLength ? 1 : 0), uint8_t(type)};
    appendLe(bytes, 0, 2);
    appendLe(bytes, uint32_t(mapLength), 2);
    // Map entries are 24 bits wide, hence the three bytes per entry appended below.
    bytes.push_back(mapLength ? 24 : 0);
    // Four zero bytes cover two fields, the x and y origin.
    appendLe(bytes, 0, 4);
    appendLe(bytes, uint32_t(width), 2);
    appendLe(bytes, uint32_t(height), 2);
    bytes.push_back(uint8_t(depth));
    // Bit 0x20 puts the first row at the top; the low four bits count alpha bits, 8 in 0x28.
    bytes.push_back(uint8_t(descriptor));
    bytes.insert(bytes.end(), size_t(idLength), 'i');
    bytes.insert(bytes.end(), size_t(mapLength) * 3, 0x55);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<uint8_t> ramp(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = uint8_t(i * 29 + 3);
    }
    return bytes;
}
}  // namespace

// A run-length packet covers its low seven bits plus one pixels, and the top bit marks a run. In
// rle24, 0x82 repeats one pixel 3 times and 0x04 brings 5 literal ones, 8 in all for 4 x 2, the
// second packet crossing the row end.
int main(int argc, char** argv) {
    return writeSeeds(
        argc, argv,
        {
            {"raw24.tga", tga(2, 3, 2, 24, 0, ramp(18))},
            {"raw32-top.tga", tga(2, 2, 2, 32, 0x28, ramp(16))},
            {"raw16.tga", tga(2, 3, 1, 16, 0, ramp(6))},
            {"rle24.tga", tga(10, 4, 2, 24, 0, {0x82, 1, 2, 3, 0x04, 1,  2,  3,  4,  5,
                                                6,    7, 8, 9, 10,   11, 12, 13, 14, 15})},
            {"rle32-top.tga", tga(10, 3, 1, 32, 0x20, {0x81, 1, 2, 3, 4, 0x00, 5, 6, 7, 8})},
            {"rle16.tga", tga(10, 3, 1, 16, 0, {0x82, 0xFF, 0x7F})},
            {"id-map.tga", tga(2, 2, 1, 24, 0, ramp(6), 4, 2)},
            {"grey.tga", tga(3, 3, 2, 8, 0, ramp(6))},
            {"grey-top.tga", tga(3, 2, 2, 8, 0x20, ramp(4), 3)},
            {"rlegrey.tga", tga(11, 5, 2, 8, 0, {0x83, 40, 0x05, 1, 2, 3, 4, 5, 6})},
            {"rlegrey-top.tga", tga(11, 4, 1, 8, 0x20, {0x01, 9, 8, 0x81, 7})},
        });
}
