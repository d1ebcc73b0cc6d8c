#pragma once
// The chunk structure of a PNG file, checked before any pixel is decoded: the signature, every
// chunk's length and checksum, the header's fields, and the chunks a picture cannot do
// without. The decoder takes the pixels from there; this tells where a damaged file goes wrong,
// which the decoder cannot, and refuses the damage it would pass over (it checks no checksum).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"

// The CRC-32 of ISO 3309 that PNG chunks carry, over count bytes, continued from crc (0 to
// start).
uint32_t pngCrc32(const uint8_t* bytes, size_t count, uint32_t crc = 0);

// The 8 bytes every PNG file starts with.
constexpr uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Where a chunk the decoder needs lies in the file: its length field, and its data's length.
struct PngChunkSpan {
    size_t offset = 0;
    uint32_t length = 0;
    bool pixelData = false;  // an IDAT chunk
};

struct PngLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colorType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
    bool transparency = false;     // a tRNS chunk: grey and RGB pictures gain an alpha channel
    uint64_t compressedBytes = 0;  // the IDAT chunks' data together
    // The IHDR, PLTE, tRNS and IDAT chunks in file order: all the decoder has to see.
    std::vector<PngChunkSpan> decoderChunks;
};

// Channels of a pixel as stored (before a palette is looked up).
int pngStoredChannels(int colorType);

// Walks the chunks of a whole file in memory. False with problem set (Damaged, or Unsupported
// for a valid file this program cannot take) when the file is not a sound PNG.
bool checkPngChunks(const uint8_t* bytes, size_t count, PngLayout& layout, ImageProblem& problem);
