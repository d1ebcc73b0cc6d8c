#pragma once
// Hand-made PNG files, byte for byte: the chunks, and pixel data deflated in stored blocks, so
// that every colour type, bit depth, filter and damage can be written exactly. Header-only: the
// fuzz seed programs use it too.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "image/png_chunks.h"

using PngBytes = std::vector<uint8_t>;

inline void appendBe32(PngBytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(uint8_t(value >> shift));
    }
}

// Length, type, data and checksum.
inline PngBytes pngChunk(const std::string& type, const PngBytes& data) {
    PngBytes chunk;
    appendBe32(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    appendBe32(chunk, pngCrc32(chunk.data() + 4, chunk.size() - 4));
    return chunk;
}

inline PngBytes pngHeaderData(uint32_t width, uint32_t height, int bitDepth, int colorType,
                              bool interlaced = false) {
    PngBytes data;
    appendBe32(data, width);
    appendBe32(data, height);
    data.insert(data.end(), {uint8_t(bitDepth), uint8_t(colorType), 0, 0, uint8_t(interlaced)});
    return data;
}

// A zlib stream of stored (uncompressed) blocks holding raw.
inline PngBytes zlibStored(const PngBytes& raw) {
    PngBytes out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.insert(out.end(), {uint8_t(length), uint8_t(length >> 8), uint8_t(~length),
                               uint8_t(~length >> 8)});
        out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + length));
        at += length;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBe32(out, b << 16 | a);
    return out;
}

// The signature and the chunks as given.
inline PngBytes pngOfChunks(const std::vector<PngBytes>& chunks) {
    PngBytes file(pngSignature, pngSignature + 8);
    for (const PngBytes& chunk : chunks) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

struct PngPicture {
    uint32_t width = 1;
    uint32_t height = 1;
    int bitDepth = 8;
    int colorType = 2;
    bool interlaced = false;
    // The inflated data: each row's filter byte and packed pixels (of each pass, interlaced).
    PngBytes filteredRows;
    PngBytes palette;       // PLTE data, red-green-blue entries; none when empty
    PngBytes transparency;  // tRNS data; none when empty
};

// Rows of packed pixels, top row first, each given filter type 0 (none).
inline PngBytes unfilteredRows(const PngBytes& packed, size_t rowBytes) {
    PngBytes rows;
    for (size_t at = 0; at < packed.size(); at += rowBytes) {
        rows.push_back(0);
        rows.insert(rows.end(), packed.begin() + long(at), packed.begin() + long(at + rowBytes));
    }
    return rows;
}

inline PngBytes pngFile(const PngPicture& picture) {
    std::vector<PngBytes> chunks = {
        pngChunk("IHDR", pngHeaderData(picture.width, picture.height, picture.bitDepth,
                                       picture.colorType, picture.interlaced))};
    if (!picture.palette.empty()) {
        chunks.push_back(pngChunk("PLTE", picture.palette));
    }
    if (!picture.transparency.empty()) {
        chunks.push_back(pngChunk("tRNS", picture.transparency));
    }
    chunks.push_back(pngChunk("IDAT", zlibStored(picture.filteredRows)));
    chunks.push_back(pngChunk("IEND", {}));
    return pngOfChunks(chunks);
}
