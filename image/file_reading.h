#pragma once
// Small pieces the image readers share: exact reads, the size of what is
// left in a stream and a pixel allocation that refuses absurd sizes instead of trusting them.

#include <cstdint>
#include <cstdio>
#include <string>

#include "image/file_kind.h"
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
// memory cannot be obtained; the overload with a problem says which.
bool allocatePixels(Image& image, int width, int height, int components);
bool allocatePixels(Image& image, int width, int height, int components, ImageProblem& problem);

// A reader on an open stream that says why it delivered nothing.
using StreamReader = Image (*)(std::FILE* file, ImageProblem& problem);

// Opens fileName for reading as raw bytes (openRegularFile), hands the stream to reader and
// closes it. A name that cannot be opened gives an empty image, Missing when nothing is there
// and Unopenable with the reason otherwise.
ImageReadResult readFromFile(const std::string& fileName, StreamReader reader);
// The reader on an open stream, its result held to the rule of ImageReadResult: pixels clear
// the problem, and a reader that gave none without saying why has it called damaged.
ImageReadResult readStream(std::FILE* file, StreamReader reader);

// Each records why no image came, and returns the empty image a reader then returns.
Image unsupported(ImageProblem& problem, const std::string& reason);
Image damaged(ImageProblem& problem, const std::string& reason);
// Sides or a size beyond the picture limit: "it is too large: what, more than the 512 MiB of
// pixels a picture may hold" (pictureLimitText, so the limit is said in one place).
Image tooLarge(ImageProblem& problem, const std::string& what);
// What a picture's sides ask for, as tooLarge's what: "16000 x 16000 pixels of 3 bytes need
// 733 MiB".
std::string pixelsNeedText(uint64_t width, uint64_t height, uint64_t components);
// Memory that could not be had, for forWhat ("its pixel rows").
Image outOfMemory(ImageProblem& problem, const std::string& forWhat);
// The same for the pixels themselves: "there is not enough memory for its 233 MiB of pixels".
Image outOfMemoryForPixels(ImageProblem& problem, uint64_t width, uint64_t height,
                           uint64_t components);
// "truncated after row 12 of 256", rows counted in the order the file stores them.
Image truncatedAfterRow(ImageProblem& problem, uint64_t completeRows, uint64_t rows);
// A file that is not of the reader's format, formatName with its article ("a BMP picture"):
// names what the file's first bytes show it to be instead, read from the stream's start.
Image notThisFormat(std::FILE* file, ImageProblem& problem, const char* formatName);
// The same for the kind already found (kindOfStream, image/file_kind.h).
Image notThisFormat(const FileKind& kind, ImageProblem& problem, const char* formatName);
