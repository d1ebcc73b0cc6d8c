#pragma once
// The raw pixel record every texture passes through while it is loaded, and the file formats
// it is read from and written to.
//
// All readers deliver one convention, so nothing after them looks at a file format again: rows
// tightly packed, row 0 the bottom row of the picture (the order OpenGL expects), 8 bits per
// channel. Every reader returns an empty Image when it cannot deliver pixels, and can say why;
// none of them reports anything, that is left to the loaders that call them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Image {
    int components = 0;  // bytes per pixel: 1 (grey), 3 (colour), 4 (colour and alpha)
    int width = 0;
    int height = 0;
    // width * height * components bytes, no row padding, row 0 at the bottom.
    std::vector<uint8_t> pixels;
    // False: red, green, blue (, alpha). True: blue, green, red (, alpha), as BMP and TGA files
    // store them, so that rows needing no repacking can be kept exactly as read.
    bool bgrOrder = false;

    bool empty() const { return pixels.empty(); }
    // Drops the pixels (and so makes the image empty), returning the memory.
    void release() { std::vector<uint8_t>().swap(pixels); }
};

// No reader allocates more than this for one picture: a header that asks for more is treated
// as a malformed file rather than as an invitation to exhaust memory.
constexpr uint64_t maxImageBytes = uint64_t{1} << 30;

// Why a reader delivered no pixels.
enum class ImageFault {
    None,         // it did: the image holds pixels
    Missing,      // there is no file of that name
    Unopenable,   // the name is there but cannot be opened as a file (a folder, a FIFO, no access)
    Unsupported,  // a kind of file, or a variant of a format, that no reader here takes
    Damaged,      // a format the readers take, but its data is wrong or ends early
    TooLarge,     // its sides ask for more than maxPictureBytes (image/picture_limit.h)
};

struct ImageProblem {
    ImageFault fault = ImageFault::None;
    // What and where, in words for the person who gave the file: "it is a GIF picture, not a
    // PNG picture", "truncated after row 12 of 256". Empty for None and Missing.
    std::string reason;
};

// The pixels of a file, or why there are none: problem.fault is None exactly when image holds
// pixels.
struct ImageReadResult {
    Image image;
    ImageProblem problem;
};

// Picks the reader by the file-name extension (case-insensitive): bmp, tga, jpg, jpeg, png.
ImageReadResult readImageFileWithReason(const std::string& fileName);
// The same for callers that only want the pixels.
Image readImageFile(const std::string& fileName);

// A picture held in memory (one a model file carries itself), read by the same readers with the
// same limits and reasons as a file: the reader is the one formatHint names as an ending would
// ("png", "jpg", "bmp", ...), or where it names none, the one the bytes' signature shows (BMP,
// JPEG or PNG). The bytes are not copied.
ImageReadResult readImageBytesWithReason(const uint8_t* bytes, size_t count,
                                         const std::string& formatHint);

// The line a loader writes to standard error about a file that is there but yields no image,
// "cannot read FILE: its data is damaged: truncated after row 12 of 256"; empty for None and
// Missing, which need no more than the loader's own message.
std::string unreadableFileLine(const std::string& fileName, const ImageProblem& problem);

Image readBmp(const std::string& fileName);
Image readTga(const std::string& fileName);
Image readJpeg(const std::string& fileName);

// The same readers on a stream that is already open, positioned at the start of the file
// (used by the fuzz targets and tools; the stream is not closed). When the image comes back
// empty, problem says why.
Image readBmp(std::FILE* file, ImageProblem& problem);
Image readTga(std::FILE* file, ImageProblem& problem);
Image readJpeg(std::FILE* file, ImageProblem& problem);
Image readPng(std::FILE* file, ImageProblem& problem);

// Writes a 3-component image as a 24-bit uncompressed bottom-up BMP. Nothing is reported; the
// result only tells the caller whether every byte reached the file.
bool writeBmp(const Image& image, const std::string& fileName);

// Exchanges the first and third byte of every pixel and clears bgrOrder, when bgrOrder is set
// and the image has at least 3 components; otherwise leaves the image alone.
void swapRedBlue(Image& image);

// Reverses the order of the rows.
void flipRows(Image& image);
