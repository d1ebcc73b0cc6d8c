// Truevision TGA: uncompressed and run-length true colour of 16, 24 and 32 bits, and
// uncompressed and run-length grey scale of 8 bits.

#include <cstring>
#include <new>

#include "image/file_kind.h"
#include "image/file_reading.h"
#include "image/image.h"

namespace {
constexpr int headerSize = 18;
constexpr uint8_t runLengthTrueColor = 10;
constexpr uint8_t grey = 3;
constexpr uint8_t runLengthGrey = 11;
constexpr uint8_t topLeftOrigin = 0x20;  // image descriptor bit 5

struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntryBits = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    uint8_t descriptor = 0;
};

TgaHeader parseHeader(const uint8_t* bytes) {
    TgaHeader header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.colorMapLength = readLe16(bytes + 5);
    header.colorMapEntryBits = bytes[7];
    header.width = readLe16(bytes + 12);
    header.height = readLe16(bytes + 14);
    header.depth = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

// 16-bit pixels are five bits per channel (bit 15 unused); the low three bits stay 0.
void expand16(uint16_t value, uint8_t* out) {
    out[0] = static_cast<uint8_t>(((value >> 10) & 31) * 8);
    out[1] = static_cast<uint8_t>(((value >> 5) & 31) * 8);
    out[2] = static_cast<uint8_t>((value & 31) * 8);
}

// One file pixel in red, green, blue (, alpha) order, or its grey value.
void decodePixel(const uint8_t* in, int depth, uint8_t* out) {
    if (depth == 8) {
        out[0] = in[0];
        return;
    }
    if (depth == 16) {
        expand16(readLe16(in), out);
        return;
    }
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    if (depth == 32) {
        out[3] = in[3];
    }
}

bool readUncompressed16(std::FILE* file, Image& image) {
    const size_t count = image.pixels.size() / 3;
    std::vector<uint8_t> packed(count * 2);
    if (!readExactly(file, packed.data(), packed.size())) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        expand16(readLe16(&packed[i * 2]), &image.pixels[i * 3]);
    }
    return true;
}

// Where a run-length file went wrong: the pixel it had reached, as rows done.
bool packetsEndEarly(ImageProblem& problem, const Image& image, size_t produced) {
    truncatedAfterRow(problem, produced / size_t(image.width), uint64_t(image.height));
    return false;
}

// Packets must fill the image exactly: a packet reaching past the last pixel or a file ending
// before it makes the whole file unreadable rather than half a picture.
bool readRunLength(std::FILE* file, int depth, Image& image, ImageProblem& problem) {
    uint64_t left = 0;
    if (!bytesLeft(file, left)) {
        damaged(problem, "its size cannot be found");
        return false;
    }
    std::vector<uint8_t> data(left);
    if (!readExactly(file, data.data(), left)) {
        damaged(problem, "its run-length data cannot be read");
        return false;
    }
    const size_t fileBytes = static_cast<size_t>(depth / 8);
    const size_t outBytes = static_cast<size_t>(image.components);
    const size_t pixelCount = image.pixels.size() / outBytes;
    const uint8_t* in = data.data();
    const uint8_t* const inEnd = in + data.size();
    uint8_t* out = image.pixels.data();
    for (size_t produced = 0; produced < pixelCount;) {
        if (in == inEnd) {
            return packetsEndEarly(problem, image, produced);
        }
        const uint8_t packet = *in++;
        const size_t count = (packet & 0x7F) + 1u;
        if (count > pixelCount - produced) {
            damaged(problem, "a run-length packet of " + std::to_string(count) +
                                 " pixels at pixel " + std::to_string(produced + 1) +
                                 " runs past the last of its " + std::to_string(pixelCount));
            return false;
        }
        const bool run = packet & 0x80;
        const size_t packetBytes = run ? fileBytes : count * fileBytes;
        if (size_t(inEnd - in) < packetBytes) {
            return packetsEndEarly(problem, image, produced);
        }
        if (run) {
            decodePixel(in, depth, out);
            for (size_t i = 1; i < count; ++i) {
                std::memcpy(out + i * outBytes, out, outBytes);
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                decodePixel(in + i * fileBytes, depth, out + i * outBytes);
            }
        }
        in += packetBytes;
        out += count * outBytes;
        produced += count;
    }
    return true;
}

// The image types the TGA format defines, for telling a TGA of another kind from a file that
// is no TGA at all.
bool isTgaImageType(uint8_t type) {
    switch (type) {
        case 0:   // no image data
        case 1:   // colour-mapped
        case 2:   // true colour
        case 3:   // grey scale
        case 9:   // run-length colour-mapped
        case 10:  // run-length true colour
        case 11:  // run-length grey scale
        case 32:  // Huffman and delta compressed colour-mapped
        case 33:  // the same in four passes
            return true;
        default:
            return false;
    }
}

// Why a header's type and depth are refused.
Image refusedKind(std::FILE* file, const TgaHeader& header, ImageProblem& problem) {
    const uint8_t type = header.imageType;
    const std::string depth = std::to_string(header.depth) + " bits per pixel";
    if (!isTgaImageType(type)) {
        const FileKind kind = kindOfStream(file);
        if (kind.known != KnownKind::Unknown) {
            return notThisFormat(kind, problem, "a TGA picture");
        }
        return unsupported(problem, "a TGA of image type " + std::to_string(type));
    }
    switch (type) {
        case 0:
            return unsupported(problem, "a TGA without image data (image type 0)");
        case grey:
        case runLengthGrey:
            return unsupported(problem, "a grey-scale TGA of " + depth + " (8 are read)");
        case 1:
        case 9:
        case 32:
        case 33:
            return unsupported(problem, "a colour-mapped TGA of " + depth);
        default:
            return unsupported(problem,
                               "a true-colour TGA of " + depth + " (16, 24 and 32 are read)");
    }
}
}  // namespace

Image readTga(std::FILE* file, ImageProblem& problem) {
    uint8_t headerBytes[headerSize];
    if (!readExactly(file, headerBytes, headerSize)) {
        if (kindOfStream(file).known == KnownKind::Empty) {
            return damaged(problem, "the file is empty");
        }
        return damaged(problem, "it ends inside its 18-byte header");
    }
    const TgaHeader header = parseHeader(headerBytes);
    const int depth = header.depth;
    const bool greyScale = header.imageType == grey || header.imageType == runLengthGrey;
    const bool depthRead = greyScale ? depth == 8 : depth == 16 || depth == 24 || depth == 32;
    if (!depthRead) {
        return refusedKind(file, header, problem);
    }
    // The image ID and, when present, a colour map come before the pixels.
    uint64_t skipped = header.idLength;
    if (header.colorMapType == 1) {
        skipped += uint64_t(header.colorMapLength) * ((header.colorMapEntryBits + 7u) / 8u);
    }
    if (!skipBytes(file, skipped)) {
        return damaged(problem, "it ends inside its image ID and colour map");
    }

    const bool runLength =
        header.imageType == runLengthTrueColor || header.imageType == runLengthGrey;
    const int components = depth == 16 ? 3 : depth / 8;
    uint64_t fileLeft = 0;
    if (!bytesLeft(file, fileLeft)) {
        return damaged(problem, "its size cannot be found");
    }
    // Even a run-length file needs a header byte and one pixel for every 128 pixels, so a
    // file far too short for its sides is turned away before anything is allocated.
    const uint64_t pixelCount = uint64_t(header.width) * uint64_t(header.height);
    const uint64_t minimumBytes =
        runLength ? (pixelCount + 127) / 128 * (1 + depth / 8) : pixelCount * (depth / 8);
    if (fileLeft < minimumBytes && pixelCount > 0) {
        if (runLength) {
            return damaged(problem, "its " + std::to_string(fileLeft) +
                                        " bytes of run-length data cannot hold " +
                                        std::to_string(header.width) + " x " +
                                        std::to_string(header.height) + " pixels");
        }
        const uint64_t rowBytes = uint64_t(header.width) * uint64_t(depth / 8);
        return truncatedAfterRow(problem, fileLeft / rowBytes, uint64_t(header.height));
    }
    Image image;
    if (!allocatePixels(image, header.width, header.height, components, problem)) {
        return {};
    }
    bool complete = false;
    try {
        if (runLength) {
            complete = readRunLength(file, depth, image, problem);
        } else if (depth == 16) {
            complete = readUncompressed16(file, image);
        } else {
            complete = readExactly(file, image.pixels.data(), image.pixels.size());
            image.bgrOrder = components >= 3;
        }
    } catch (const std::bad_alloc&) {
        return outOfMemory(problem, "its pixel data");
    }
    if (!complete) {
        if (problem.fault == ImageFault::None) {
            damaged(problem, "its pixel rows cannot be read");
        }
        return {};
    }
    // Row 0 is the bottom row; files stored from the top down are turned over.
    if (header.descriptor & topLeftOrigin) {
        flipRows(image);
    }
    return image;
}

Image readTga(const std::string& fileName) {
    return readFromFile(fileName, readTga).image;
}
