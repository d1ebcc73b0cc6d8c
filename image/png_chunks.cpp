/*
 * Walks a PNG held in memory chunk by chunk and decides whether it can go to the decoder, filling
 * a PngLayout on the way. checkPngChunks bounds each chunk before touching its data, compares its
 * checksum through pngCrc32, then acts on its type. The header has to come first, because
 * readHeader supplies the colour type that a later check uses. A refusal fills problem and ends
 * the walk, so the layout is complete only after a true result.
 */
#include "image/png_chunks.h"

#include <array>
#include <cstring>

#include "image/file_reading.h"

namespace {

// Entry n is what eight single-bit steps make of byte n, so pngCrc32 can take a whole byte per
// lookup. For n = 128 seven shifts leave 1, and the eighth step gives 0xEDB88320.
std::array<uint32_t, 256> crcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

uint32_t readBe32(const uint8_t* bytes) {
    // Each byte is widened before its shift, as an int would overflow for a first byte of 0x80 or
    // more. The bytes 0, 0, 1, 0 give 256.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

bool isLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Bit depths PNG allows for each colour type.
bool validDepth(int colorType, int bitDepth) {
    switch (colorType) {
        case 0:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 ||
                   bitDepth == 16;
        case 3:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case 2:
        case 4:
        case 6:
            return bitDepth == 8 || bitDepth == 16;
        default:
            return false;
    }
}

std::string at(size_t offset) {
    return " at byte " + std::to_string(offset);
}

// Needs 13 readable bytes at data, which the caller ensures by its length tests. Fields are stored
// before they are tested, so a refused header still leaves its values in layout.
bool readHeader(const uint8_t* data, PngLayout& layout, ImageProblem& problem) {
    layout.width = readBe32(data);
    layout.height = readBe32(data + 4);
    layout.bitDepth = data[8];
    layout.colorType = data[9];
    const int compression = data[10];
    const int filter = data[11];
    const int interlace = data[12];
    const uint32_t largest = 0x7FFFFFFFu;  // the format's own limit
    if (layout.width == 0 || layout.height == 0 || layout.width > largest ||
        layout.height > largest) {
        damaged(problem, "its header gives sides of " + std::to_string(layout.width) + " x " +
                             std::to_string(layout.height) + " pixels");
        return false;
    }
    if (!validDepth(layout.colorType, layout.bitDepth)) {
        damaged(problem, "its header gives colour type " + std::to_string(layout.colorType) +
                             " with " + std::to_string(layout.bitDepth) +
                             " bits, which PNG does not have");
        return false;
    }
    if (compression != 0 || filter != 0 || interlace > 1) {
        damaged(problem, "its header names compression " + std::to_string(compression) +
                             ", filtering " + std::to_string(filter) + " and interlacing " +
                             std::to_string(interlace) + ", of which PNG has only 0, 0 and 0 or 1");
        return false;
    }
    layout.interlaced = interlace == 1;
    return true;
}

}  // namespace

uint32_t pngCrc32(const uint8_t* bytes, size_t count, uint32_t crc) {
    static const std::array<uint32_t, 256> table = crcTable();
    // Inverted here and again on return: the two cancel between calls, so passing a result back in
    // as crc gives the same value as one call over the joined bytes. A count of 0 returns crc
    // unchanged.
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

int pngStoredChannels(int colorType) {
    switch (colorType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

bool checkPngChunks(const uint8_t* bytes, size_t count, PngLayout& layout, ImageProblem& problem) {
    bool headerSeen = false;
    bool paletteSeen = false;
    bool dataSeen = false;
    // Starts past the signature without comparing it. The count must be at least 8, or the
    // unsigned subtraction below would wrap.
    size_t offset = sizeof pngSignature;
    while (true) {
        // The smallest chunk takes 12 bytes: length, type and checksum of 4 each around no data.
        if (count - offset < 12) {
            damaged(problem, "truncated" + at(count) + ", before its IEND end chunk");
            return false;
        }
        const uint32_t length = readBe32(bytes + offset);
        const uint8_t* type = bytes + offset + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3])) {
            damaged(problem, "the chunk" + at(offset) + " has no valid type");
            return false;
        }
        // The test above left at least 12 bytes, so this subtraction cannot wrap. With count 100
        // and offset 33, 55 bytes remain for data and a length of 56 is refused.
        if (length > 0x7FFFFFFFu || count - offset - 12 < length) {
            damaged(problem,
                    "truncated" + at(count) + ", inside its " + name + " chunk" + at(offset));
            return false;
        }
        const uint8_t* data = type + 4;
        if (pngCrc32(type, size_t(length) + 4) != readBe32(data + length) && !(type[0] & 0x20)) {
            // An ancillary chunk (lower-case first letter) with a bad checksum is only a note
            // the picture can do without; a critical one is the picture.
            damaged(problem, "its " + name + " chunk" + at(offset) + " fails its checksum");
            return false;
        }
        const bool forDecoder =
            name == "IHDR" || name == "PLTE" || name == "tRNS" || name == "IDAT";
        if (forDecoder) {
            layout.decoderChunks.push_back({offset, length, name == "IDAT"});
        }
        if (!headerSeen) {
            // Tested before the header rule, as this chunk stands ahead of IHDR and would
            // otherwise be reported as damage.
            if (name == "CgBI") {
                unsupported(problem, "an Apple-optimised PNG (CgBI)");
                return false;
            }
            if (name != "IHDR" || length != 13) {
                damaged(problem, "it does not start with its 13-byte IHDR header chunk");
                return false;
            }
            if (!readHeader(data, layout, problem)) {
                return false;
            }
            headerSeen = true;
        } else if (name == "IHDR") {
            damaged(problem, "a second IHDR header chunk" + at(offset));
            return false;
        } else if (name == "PLTE") {
            paletteSeen = true;
        } else if (name == "tRNS") {
            layout.transparency = true;
        } else if (name == "IDAT") {
            if (layout.colorType == 3 && !paletteSeen) {
                damaged(problem, "its palette picture has no PLTE chunk before its pixel data");
                return false;
            }
            dataSeen = true;
            layout.compressedBytes += length;
        } else if (name == "IEND") {
            if (!dataSeen) {
                damaged(problem, "it has no IDAT pixel data");
                return false;
            }
            // The one way to succeed. Bytes after IEND are not looked at.
            return true;
        } else if (!(type[0] & 0x20)) {
            unsupported(problem, "a PNG with a critical chunk " + name + " that is not known here");
            return false;
        }
        // Ancillary chunks without a branch of their own are simply stepped over. The bounds test
        // keeps offset within count: a 13-byte header moves it from 8 to 33.
        offset += size_t(length) + 12;
    }
}
