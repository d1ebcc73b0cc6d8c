#pragma once
// Hand-made BMP and TGA files, byte for byte, for the cases no ordinary writer produces, and
// JPEG files with their header patched.

#include <cstddef>
#include <cstdint>
#include <vector>

struct BmpFields {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    uint32_t infoSize = 40;        // bytes after the 40 are zero-filled
    uint32_t gapBeforePixels = 0;  // bytes between the palette and the pixels (bfOffBits)
};

// File header, info header, palette (blue, green, red, reserved entries) and the rows exactly
// as given (the caller pads them).
std::vector<uint8_t> bmpFile(const BmpFields& fields, const std::vector<uint8_t>& palette,
                             const std::vector<uint8_t>& rows);

struct TgaFields {
    uint8_t imageType = 2;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t depth = 24;
    uint8_t descriptor = 0;
    uint8_t idLength = 0;  // the ID is filled with 'i'
    uint8_t colorMapType = 0;
    uint16_t colorMapLength = 0;  // entries filled with 0xCC
    uint8_t colorMapEntryBits = 0;
};

// Header, ID, colour map and the pixel data exactly as given.
std::vector<uint8_t> tgaFile(const TgaFields& fields, const std::vector<uint8_t>& data);

// A JPEG file with the sides in its first start-of-frame marker (baseline or progressive) set
// to width x height: the rest of the file still describes the picture it was written for.
// Unchanged when it has no such marker.
std::vector<uint8_t> withJpegFrameSides(std::vector<uint8_t> file, uint16_t width, uint16_t height);
