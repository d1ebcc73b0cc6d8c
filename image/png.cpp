// PNG through stb_image (Debian's libstb-dev): every colour type and bit depth, interlaced or
// not. The chunk walk of png_chunks.h goes first, so damaged files are refused with the place
// where they go wrong and no size is trusted before it is checked. Grey stays one channel (as
// a grey JPEG does); grey with alpha becomes red, green, blue and alpha, the nearest layout the
// texture upload takes; 16-bit channels keep their high byte.

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "image/file_reading.h"
#include "image/image.h"
#include "image/picture_limit.h"
#include "image/png_chunks.h"

// The decoder is compiled here with internal linkage, PNG only and from memory, so it can never
// clash with another copy of the library linked into a tool.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Not this project's code: its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// Adam7: the column and row where each pass starts, and its steps.
constexpr int passStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
constexpr int passStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};

// Bytes of the filtered rows once inflated: a filter byte and the packed pixels of each row, of
// each pass when interlaced.
uint64_t inflatedBytes(const PngLayout& layout) {
    const uint64_t bitsPerPixel =
        uint64_t(pngStoredChannels(layout.colorType)) * uint64_t(layout.bitDepth);
    const auto rowsOf = [&](uint64_t width, uint64_t height) {
        return width == 0 || height == 0 ? 0 : height * (1 + (width * bitsPerPixel + 7) / 8);
    };
    if (!layout.interlaced) {
        return rowsOf(layout.width, layout.height);
    }
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const uint64_t width =
            (uint64_t(layout.width) + passStep[pass][0] - 1 - passStart[pass][0]) /
            passStep[pass][0];
        const uint64_t height =
            (uint64_t(layout.height) + passStep[pass][1] - 1 - passStart[pass][1]) /
            passStep[pass][1];
        total += rowsOf(width, height);
    }
    return total;
}

// Channels of the decoded picture: a palette looks its colours up, a tRNS chunk adds alpha.
int decodedChannels(const PngLayout& layout) {
    if (layout.colorType == 3) {
        return layout.transparency ? 4 : 3;
    }
    return pngStoredChannels(layout.colorType) + (layout.transparency ? 1 : 0);
}

// Sizes checked against the limits before the decoder allocates anything for them: the picture
// against the picture limit, and the decoder's own buffers (the inflated rows, and a 16-bit
// picture at full depth) against what one image may take, since it holds them besides.
bool withinLimits(const PngLayout& layout, ImageProblem& problem) {
    const int channels = decodedChannels(layout);
    const uint64_t components = uint64_t(channels == 2 ? 4 : channels);
    if (!withinPictureLimit(layout.width, layout.height, components)) {
        tooLarge(problem, pixelsNeedText(layout.width, layout.height, components));
        return false;
    }
    const uint64_t pixels = uint64_t(layout.width) * uint64_t(layout.height);
    const uint64_t working = pixels * uint64_t(channels) * (layout.bitDepth == 16 ? 2 : 1);
    const uint64_t inflated = inflatedBytes(layout);
    if (working > maxImageBytes || inflated > maxImageBytes) {
        tooLarge(problem, "decoding its " + std::to_string(layout.width) + " x " +
                              std::to_string(layout.height) + " pixels of " +
                              std::to_string(layout.bitDepth) + "-bit channels needs " +
                              std::to_string(std::max(working, inflated) >> 20) + " MiB");
        return false;
    }
    // Deflate yields at most 1032 bytes for each byte it reads (258-byte copies of 2 bits).
    if (inflated > layout.compressedBytes * 1032 + 1032) {
        damaged(problem, "its " + std::to_string(layout.compressedBytes) +
                             " bytes of compressed pixel data cannot hold " +
                             std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                             " pixels");
        return false;
    }
    return true;
}

// The decoder's own short reasons, said for the person whose file it is.
Image decoderStopped(ImageProblem& problem) {
    const char* said = stbi_failure_reason();
    const std::string reason = said != nullptr ? said : "";
    if (reason == "outofmem") {
        return outOfMemory(problem, "decoding it");
    }
    if (reason == "too large") {
        return tooLarge(problem, "a side is longer than the decoder's 16777216 pixels");
    }
    if (reason == "not enough pixels") {
        return damaged(problem, "its compressed pixel data holds fewer rows than its sides need");
    }
    if (reason == "outofdata" || reason == "unexpected end" || reason == "read past buffer") {
        return damaged(problem, "its compressed pixel data ends early");
    }
    if (reason == "invalid filter") {
        return damaged(problem, "a pixel row names an unknown filter type");
    }
    for (const char* zlib :
         {"bad huffman code", "bad codelengths", "bad dist", "bad sizes", "zlib corrupt",
          "bad compression", "bad zlib header", "no preset dict", "output buffer limit"}) {
        if (reason == zlib) {
            return damaged(problem, "its compressed pixel data is damaged (" + reason + ")");
        }
    }
    if (reason.find("tRNS") != std::string::npos || reason.find("PLTE") != std::string::npos) {
        return damaged(problem, "its palette or transparency chunk is malformed (" + reason + ")");
    }
    return damaged(problem, "the PNG decoder stopped (" + reason + ")");
}

// Grey and alpha pairs spread to red, green, blue and alpha.
void spreadGreyAlpha(const uint8_t* in, size_t pixels, uint8_t* out) {
    for (size_t i = 0; i < pixels; ++i, in += 2, out += 4) {
        out[0] = out[1] = out[2] = in[0];
        out[3] = in[1];
    }
}

// The file as the decoder is given it: the signature, the chunks it needs in their order, with
// all pixel data in one IDAT chunk where the first stood, and the end chunk. The decoder then
// meets neither the chunks it would only skip nor empty IDAT chunks, which it copies from a
// null pointer. It checks no checksums; these are left 0.
std::vector<uint8_t> decoderStream(const std::vector<uint8_t>& file, const PngLayout& layout) {
    std::vector<uint8_t> stream(pngSignature, pngSignature + sizeof pngSignature);
    stream.reserve(file.size());
    const auto appendBe32 = [&](uint64_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            stream.push_back(uint8_t(value >> shift));
        }
    };
    bool dataWritten = false;
    for (const PngChunkSpan& chunk : layout.decoderChunks) {
        const auto data = file.begin() + long(chunk.offset + 8);
        if (!chunk.pixelData) {
            stream.insert(stream.end(), file.begin() + long(chunk.offset),
                          data + long(chunk.length) + 4);
            continue;
        }
        if (dataWritten) {
            continue;
        }
        dataWritten = true;
        appendBe32(layout.compressedBytes);
        stream.insert(stream.end(), {'I', 'D', 'A', 'T'});
        for (const PngChunkSpan& part : layout.decoderChunks) {
            if (part.pixelData) {
                const auto partData = file.begin() + long(part.offset + 8);
                stream.insert(stream.end(), partData, partData + long(part.length));
            }
        }
        appendBe32(0);
    }
    stream.insert(stream.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0});
    return stream;
}

struct StbPixels {
    stbi_uc* pixels = nullptr;
    ~StbPixels() { stbi_image_free(pixels); }
};

}  // namespace

Image readPng(std::FILE* file, ImageProblem& problem) {
    uint64_t size = 0;
    if (!bytesLeft(file, size)) {
        return damaged(problem, "its size cannot be found");
    }
    if (size > maxImageBytes) {
        return tooLarge(problem, "a file of " + std::to_string(size >> 20) + " MiB");
    }
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return outOfMemory(problem, "reading it");
    }
    if (!readExactly(file, bytes.data(), size)) {
        return damaged(problem, "it cannot be read to its end");
    }
    const size_t signatureBytes = std::min<size_t>(size, sizeof pngSignature);
    if (size == 0 || std::memcmp(bytes.data(), pngSignature, signatureBytes) != 0) {
        return notThisFormat(file, problem, "a PNG picture");
    }
    if (size < sizeof pngSignature) {
        return damaged(problem,
                       "truncated at byte " + std::to_string(size) + ", inside its signature");
    }
    PngLayout layout;
    if (!checkPngChunks(bytes.data(), bytes.size(), layout, problem) ||
        !withinLimits(layout, problem)) {
        return {};
    }
    if (layout.compressedBytes == 0) {
        return damaged(problem, "its IDAT chunks hold no pixel data");
    }
    std::vector<uint8_t> stream;
    try {
        stream = decoderStream(bytes, layout);
    } catch (const std::bad_alloc&) {
        return outOfMemory(problem, "decoding it");
    }
    std::vector<uint8_t>().swap(bytes);
    int width = 0, height = 0, channels = 0;
    StbPixels decoded;
    decoded.pixels = stbi_load_from_memory(stream.data(), static_cast<int>(stream.size()), &width,
                                           &height, &channels, 0);
    if (decoded.pixels == nullptr) {
        return decoderStopped(problem);
    }
    Image image;
    const int components = channels == 2 ? 4 : channels;
    if (!allocatePixels(image, width, height, components, problem)) {
        return {};
    }
    const size_t pixelCount = size_t(width) * size_t(height);
    if (channels == 2) {
        spreadGreyAlpha(decoded.pixels, pixelCount, image.pixels.data());
    } else {
        std::memcpy(image.pixels.data(), decoded.pixels, image.pixels.size());
    }
    // PNG stores the top row first.
    flipRows(image);
    return image;
}
