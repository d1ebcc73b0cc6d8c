#pragma once
// Small pieces the image readers share: exact reads, the size of what is
// left in a stream and a pixel allocation that refuses absurd sizes instead of trusting them.

#include <cstdint>
#include <cstdio>

#include "image/image.h"
#include "platform/little_endian.h"

// True when all count bytes could be read.
bool readExactly(std::FILE* file, void* buffer, uint64_t count);

// Bytes between the current position and the end of the stream; false for a stream that
// cannot seek. The position is left where it was.
bool bytesLeft(std::FILE* file, uint64_t& count);

// Moves the position forward by count bytes; false when that passes the end of the stream.
bool skipBytes(std::FILE* file, uint64_t count);

// Sets the sides and allocates width * height * components bytes. False (image untouched)
// when a side is not positive, the size exceeds maxPictureBytes (image/picture_limit.h) or
// memory cannot be obtained.
bool allocatePixels(Image& image, int width, int height, int components);

// Opens fileName for reading as raw bytes, hands the stream to reader and closes it; an empty
// Image when the file cannot be opened.
Image readFromFile(const std::string& fileName, Image (*reader)(std::FILE*));
