// Windows bitmaps: uncompressed 1-, 4- and 8-bit palette images and 24- and 32-bit direct
// colour, bottom-up rows; and the 24-bit writer.

#include <algorithm>
#include <cstring>
#include <new>

#include "image/file_reading.h"
#include "image/image.h"
#include "platform/file_handle.h"

namespace {
constexpr uint32_t fileHeaderSize = 14;
constexpr uint32_t infoHeaderSize = 40;
constexpr uint32_t headersSize = fileHeaderSize + infoHeaderSize;

// Bytes of one stored row: bits rounded up to whole 32-bit words.
uint64_t storedRowSize(int width, int bitCount) {
    // Three 24-bit pixels are 72 bits, which take 3 words, so 12 bytes. The sum is done in 64 bits
    // because width times bits can pass 32.
    return (uint64_t(width) * uint64_t(bitCount) + 31) / 32 * 4;
}

// The header fields that decide the layout, as the file gives them; nothing here is checked until
// readBmp does so.
struct BmpHeader {
    uint32_t pixelOffset = 0;  // bfOffBits
    uint32_t infoSize = 0;     // biSize
    int32_t width = 0;
    int32_t height = 0;
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
};

// Offsets count from the start of the file, so bytes must hold both headers, 54 bytes in all.
// Width and height are taken as signed, which is how readBmp can tell a negative height.
BmpHeader parseHeader(const uint8_t* bytes) {
    BmpHeader header;
    header.pixelOffset = readLe32(bytes + 10);
    header.infoSize = readLe32(bytes + 14);
    header.width = static_cast<int32_t>(readLe32(bytes + 18));
    header.height = static_cast<int32_t>(readLe32(bytes + 22));
    header.bitCount = readLe16(bytes + 28);
    header.compression = readLe32(bytes + 30);
    header.colorsUsed = readLe32(bytes + 46);
    return header;
}

// Expands palette indices to red, green, blue; the palette holds blue, green, red, reserved.
void expandPaletteRows(const uint8_t* rows, uint64_t rowSize, int bitCount, const uint8_t* palette,
                       uint32_t paletteEntries, Image& image) {
    uint8_t* out = image.pixels.data();
    const uint32_t mask = (1u << bitCount) - 1;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = rows + uint64_t(y) * rowSize;
        for (int x = 0; x < image.width; ++x, out += 3) {
            const uint64_t bit = uint64_t(x) * uint64_t(bitCount);
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 0 gives
            // shift 4 (the high half) and x = 1 gives bit 4 and shift 0 (the low half).
            const uint32_t shift = 8 - bitCount - static_cast<uint32_t>(bit % 8);
            const uint32_t index = (row[bit / 8] >> shift) & mask;
            // An index past a shortened palette has no colour; black is the least surprising.
            if (index >= paletteEntries) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            const uint8_t* entry = palette + index * 4;
            out[0] = entry[2];
            out[1] = entry[1];
            out[2] = entry[0];
        }
    }
}

// Rows whose pixels are not a multiple of 4 bytes long: drop the padding and turn each pixel
// into red, green, blue (, fourth byte).
void repackDirectRows(const uint8_t* rows, uint64_t rowSize, Image& image) {
    const int components = image.components;
    uint8_t* out = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        // Each row starts from rowSize, not from where the last one ended, which is what skips the
        // padding.
        const uint8_t* in = rows + uint64_t(y) * rowSize;
        for (int x = 0; x < image.width; ++x, in += components, out += components) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (components == 4) {
                out[3] = in[3];
            }
        }
    }
}
}  // namespace

namespace {
// The compression field's values, for saying which one a file uses.
std::string compressionName(uint32_t compression) {
    switch (compression) {
        case 1:
            return "run-length (RLE8) compression";
        case 2:
            return "run-length (RLE4) compression";
        case 3:
        case 6:
            return "bit-field pixels";
        case 4:
            return "JPEG compression";
        case 5:
            return "PNG compression";
        default:
            return "compression " + std::to_string(compression);
    }
}
}  // namespace

// Header fields are checked first, then the palette and rows they imply are measured against the
// file's size, and only then is pixel memory taken. A short file that claims huge sides is
// therefore refused without allocating for them. Every failure returns through problem.
Image readBmp(std::FILE* file, ImageProblem& problem) {
    uint8_t headerBytes[headersSize];
    // The two signature bytes are read on their own, so that a very short or foreign file is
    // called not a BMP rather than a damaged one.
    if (!readExactly(file, headerBytes, 2) || headerBytes[0] != 'B' || headerBytes[1] != 'M') {
        return notThisFormat(file, problem, "a BMP picture");
    }
    if (!readExactly(file, headerBytes + 2, headersSize - 2)) {
        return damaged(problem, "it ends inside its 54 bytes of headers");
    }
    const BmpHeader header = parseHeader(headerBytes);
    const int bits = header.bitCount;
    if (header.compression != 0) {
        return unsupported(problem, "a BMP with " + compressionName(header.compression));
    }
    // A width of at least 1 makes rowSize at least 4, so it can be divided by further down.
    if (header.width <= 0) {
        return damaged(problem, "its width is " + std::to_string(header.width));
    }
    if (header.height == 0) {
        return damaged(problem, "its height is 0");
    }
    // From here on the height is positive, which the casts to uint64_t below depend on.
    if (header.height < 0) {
        return unsupported(problem, "a BMP stored from the top row down (negative height)");
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return unsupported(problem, "a BMP of " + std::to_string(bits) + " bits per pixel");
    }
    uint64_t fileLeft = 0;
    if (!bytesLeft(file, fileLeft)) {
        return damaged(problem, "its size cannot be found");
    }
    const uint64_t fileSize = fileLeft + headersSize;

    const bool hasPalette = bits <= 8;
    const uint32_t paletteCapacity = hasPalette ? 1u << bits : 0;
    // A count of 0 stands for a full palette: 2, 16 or 256 entries for 1, 4 or 8 bits.
    const uint32_t paletteEntries = !hasPalette              ? 0
                                    : header.colorsUsed == 0 ? paletteCapacity
                                                             : header.colorsUsed;
    // This limit also keeps the palette within the 1024-byte buffer it is read into below.
    if (paletteEntries > paletteCapacity) {
        return damaged(problem, "its palette of " + std::to_string(paletteEntries) +
                                    " colours is more than " + std::to_string(bits) +
                                    " bits can index");
    }
    const uint64_t paletteBytes = uint64_t(paletteEntries) * 4;

    // Today's writers use longer info headers (108 or 124 bytes) and say where the pixels are;
    // trust that when it is consistent. A plain 40-byte header keeps the classic positions.
    uint64_t paletteOffset = headersSize;
    uint64_t pixelOffset = headersSize + paletteBytes;
    // Where a longer header and its palette end: with a 124-byte header and 256 colours, 14 + 124
    // + 1024 = 1162, against 1078 for the classic layout. Pixels said to start before that would
    // overlap the palette, so the stated offset is then ignored.
    const uint64_t extendedEnd = uint64_t(fileHeaderSize) + header.infoSize + paletteBytes;
    if (header.infoSize > infoHeaderSize && header.pixelOffset >= extendedEnd &&
        header.pixelOffset < fileSize) {
        paletteOffset = fileHeaderSize + uint64_t(header.infoSize);
        pixelOffset = header.pixelOffset;
    }

    if (hasPalette && paletteOffset + paletteBytes > fileSize) {
        return damaged(problem, "it ends inside its palette");
    }
    const uint64_t rowSize = storedRowSize(header.width, bits);
    // This cannot wrap: the largest sides at 32 bits give just under 2^64 - 2^34, which leaves
    // room for adding a pixelOffset below 2^32.
    const uint64_t storedBytes = rowSize * uint64_t(header.height);
    if (pixelOffset + storedBytes > fileSize) {
        // Only whole rows are counted: 30 bytes of 12-byte rows make 2. A file that ends before
        // its pixels begin has 0, where a plain unsigned subtraction would wrap.
        const uint64_t rowBytesThere = fileSize > pixelOffset ? fileSize - pixelOffset : 0;
        return truncatedAfterRow(problem, rowBytesThere / rowSize, uint64_t(header.height));
    }

    uint8_t palette[256 * 4];
    if (hasPalette) {
        // The file stands just after the 54 header bytes, so each skip is relative: a 124-byte
        // header leaves 84 bytes to pass before the palette. pixelOffset is never below the
        // palette's end in either layout, so the last difference cannot go negative.
        if (!skipBytes(file, paletteOffset - headersSize) ||
            !readExactly(file, palette, paletteBytes) ||
            !skipBytes(file, pixelOffset - paletteOffset - paletteBytes)) {
            return damaged(problem, "it ends inside its palette");
        }
    } else if (!skipBytes(file, pixelOffset - headersSize)) {
        return truncatedAfterRow(problem, 0, uint64_t(header.height));
    }

    Image image;
    const int components = hasPalette ? 3 : bits / 8;
    if (!allocatePixels(image, header.width, header.height, components, problem)) {
        return {};
    }
    // Rows without padding are the pixels already, in the file's blue-green-red order.
    if (!hasPalette && uint64_t(image.width) * uint64_t(components) == rowSize) {
        // Every 32-bit picture comes this way, and a 24-bit one whose width is a multiple of 4:
        // width 4 fills its 12 bytes exactly, width 3 uses 9 of 12.
        if (!readExactly(file, image.pixels.data(), storedBytes)) {
            return damaged(problem, "its pixel rows cannot be read");
        }
        // The repacking paths below write red first; this one leaves the file's order, so the flag
        // must go with the pixels.
        image.bgrOrder = true;
        return image;
    }
    std::vector<uint8_t> rows;
    try {
        // The stored rows are held whole beside the image already allocated, so memory can run out
        // here too; it becomes a reported problem instead of an exception.
        rows.resize(storedBytes);
    } catch (const std::bad_alloc&) {
        return outOfMemory(problem, "its pixel rows");
    }
    if (!readExactly(file, rows.data(), storedBytes)) {
        return damaged(problem, "its pixel rows cannot be read");
    }
    if (hasPalette) {
        expandPaletteRows(rows.data(), rowSize, bits, palette, paletteEntries, image);
    } else {
        repackDirectRows(rows.data(), rowSize, image);
    }
    return image;
}

Image readBmp(const std::string& fileName) {
    return readFromFile(fileName, readBmp).image;
}

// Rows go out in the order the image holds them, the first becoming the bottom one, which matches
// how readBmp fills an image.
bool writeBmp(const Image& image, const std::string& fileName) {
    if (image.empty() || image.components != 3) {
        return false;
    }
    const uint64_t rowSize = storedRowSize(image.width, 24);
    const uint64_t dataSize = rowSize * uint64_t(image.height);
    // The file size has only a 32-bit field in the header, so a larger picture is refused before
    // any file is opened.
    if (headersSize + dataSize > UINT32_MAX) {
        return false;
    }
    // The bytes not named are zero, and the fields left unwritten below rely on it: compression 0
    // means plain pixels.
    uint8_t header[headersSize] = {'B', 'M'};
    writeLe32(header + 2, static_cast<uint32_t>(headersSize + dataSize));
    writeLe32(header + 10, headersSize);
    writeLe32(header + 14, infoHeaderSize);
    writeLe32(header + 18, static_cast<uint32_t>(image.width));
    writeLe32(header + 22, static_cast<uint32_t>(image.height));
    writeLe16(header + 26, 1);
    writeLe16(header + 28, 24);
    writeLe32(header + 34, static_cast<uint32_t>(dataSize));

    FileHandle file = openForWriting(fileName);
    if (!file) {
        return false;
    }
    bool written = std::fwrite(header, 1, headersSize, file.get()) == headersSize;
    // One buffer serves all rows. Only its first rowPixels bytes are ever overwritten, so the
    // padding at the end stays zero.
    std::vector<uint8_t> row(rowSize, 0);
    const size_t rowPixels = size_t(image.width) * 3;
    const uint8_t* in = image.pixels.data();
    for (int y = 0; y < image.height && written; ++y, in += rowPixels) {
        std::memcpy(row.data(), in, rowPixels);
        if (!image.bgrOrder) {
            for (size_t i = 0; i < rowPixels; i += 3) {
                // The swap is made in the row's copy, so the caller's image keeps its order.
                std::swap(row[i], row[i + 2]);
            }
        }
        written = std::fwrite(row.data(), 1, rowSize, file.get()) == rowSize;
    }
    // closeFile stands first so that it runs even after a failed write; its own result counts as
    // well.
    return closeFile(file) && written;
}
