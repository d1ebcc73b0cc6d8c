/*
 * Assembles BMP and TGA files in memory from given field values, and overwrites the sides stored
 * in an existing JPEG. The two builders zero-fill a header, write fields at fixed offsets, then
 * add the variable parts in file order. Nothing checks that fields and data agree, so a test can
 * describe a contradictory file.
 */
#include "tests/image/file_builders.h"

#include <algorithm>

namespace {
// Low byte first: 0x1234 is stored as 34 12, and higher bits are dropped. Both bytes must already
// exist.
void put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    put16(bytes, at, value);
    put16(bytes, at + 2, value >> 16);
}
}  // namespace

std::vector<uint8_t> bmpFile(const BmpFields& fields, const std::vector<uint8_t>& palette,
                             const std::vector<uint8_t>& rows) {
    // The floor of 40 leaves room for the field writes below, which reach byte 49, while infoSize
    // itself is stored unchanged. With infoSize 124 and an 8-byte palette, pixels start at 14 +
    // 124 + 8 = 146.
    const size_t headers = 14 + size_t(fields.infoSize < 40 ? 40 : fields.infoSize);
    const size_t pixelOffset = headers + palette.size() + fields.gapBeforePixels;
    std::vector<uint8_t> bytes(pixelOffset, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, uint32_t(pixelOffset + rows.size()));
    put32(bytes, 10, uint32_t(pixelOffset));
    put32(bytes, 14, fields.infoSize);
    put32(bytes, 18, uint32_t(fields.width));
    put32(bytes, 22, uint32_t(fields.height));
    put16(bytes, 26, 1);
    put16(bytes, 28, fields.bitCount);
    put32(bytes, 30, fields.compression);
    put32(bytes, 34, uint32_t(rows.size()));
    put32(bytes, 46, fields.colorsUsed);
    std::copy(palette.begin(), palette.end(), bytes.begin() + long(headers));
    for (size_t i = headers + palette.size(); i < pixelOffset; ++i) {
        bytes[i] = 0xEE;  // a gap that must never be read as pixels
    }
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

std::vector<uint8_t> tgaFile(const TgaFields& fields, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[0] = fields.idLength;
    bytes[1] = fields.colorMapType;
    bytes[2] = fields.imageType;
    put16(bytes, 5, fields.colorMapLength);
    bytes[7] = fields.colorMapEntryBits;
    put16(bytes, 12, fields.width);
    put16(bytes, 14, fields.height);
    bytes[16] = fields.depth;
    bytes[17] = fields.descriptor;
    bytes.insert(bytes.end(), fields.idLength, 'i');
    // Entry bits round up to whole bytes: 3 entries of 15 bits take 6.
    const size_t mapBytes = size_t(fields.colorMapLength) * ((fields.colorMapEntryBits + 7u) / 8u);
    bytes.insert(bytes.end(), mapBytes, 0xCC);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<uint8_t> withJpegFrameSides(std::vector<uint8_t> file, uint16_t width,
                                        uint16_t height) {
    for (size_t i = 0; i + 8 < file.size(); ++i) {
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            // The marker, a two-byte length and one precision byte come first; then height before
            // width, high byte first.
            file[i + 5] = uint8_t(height >> 8);
            file[i + 6] = uint8_t(height);
            file[i + 7] = uint8_t(width >> 8);
            file[i + 8] = uint8_t(width);
            break;
        }
    }
    return file;
}
