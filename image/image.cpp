/*
 * Chooses a reader for a picture and runs it, for a named file or for bytes in memory, and changes
 * the channel or row order of finished images in place. For a file the name's ending alone
 * decides; when it matches nothing, refuseUnknownEnding takes the reader's place and looks at the
 * content just to word the refusal. Bytes in memory go by the format hint first and their
 * signature second, then through a stream, so the same readers serve both.
 */
#include "image/image.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "image/file_kind.h"
#include "image/file_reading.h"

namespace {
// The text after the last '.', at most four characters of it, lower-cased; empty without '.'.
std::string extensionOf(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    // "scan.v2.JPG" gives "jpg". A name that ends in its dot gives empty text, as substr accepts a
    // start equal to the length.
    std::string extension = fileName.substr(dot + 1, 4);
    for (char& c : extension) {
        // tolower is undefined for negative values, which a plain char above 0x7F can be; hence
        // the unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}
}  // namespace

namespace {
// The reader of a name ending, or null.
StreamReader readerFor(const std::string& extension) {
    if (extension == "bmp") {
        return readBmp;
    }
    if (extension == "jpg" || extension == "jpeg") {
        return readJpeg;
    }
    if (extension == "tga") {
        return readTga;
    }
    if (extension == "png") {
        return readPng;
    }
    return nullptr;
}

// The reader of a format its signature shows, or null.
StreamReader readerFor(KnownKind kind) {
    // TGA has no case here because it has no signature: in memory it is reached through the format
    // hint alone.
    switch (kind) {
        case KnownKind::Bmp:
            return readBmp;
        case KnownKind::Jpeg:
            return readJpeg;
        case KnownKind::Png:
            return readPng;
        default:
            return nullptr;
    }
}

// For a name no reader is chosen by: what the file is, to say why it is not read.
Image refuseUnknownEnding(std::FILE* file, ImageProblem& problem) {
    const FileKind kind = kindOfStream(file);
    if (kind.known == KnownKind::Unknown) {
        return unsupported(problem, "its name does not end in .bmp, .tga, .jpg, .jpeg or .png");
    }
    // A PNG named "picture.dat" ends up here: the format could be read, so the message blames the
    // name and not the content.
    if (readerFor(kind.known) != nullptr) {
        return unsupported(problem, "it is " + kind.words +
                                        ", but the reader is chosen by the name's ending, and "
                                        "this one is none of .bmp, .tga, .jpg, .jpeg or .png");
    }
    return unsupported(problem,
                       "it is " + kind.words + "; BMP, TGA, JPEG and PNG pictures are read");
}
}  // namespace

ImageReadResult readImageFileWithReason(const std::string& fileName) {
    const StreamReader reader = readerFor(extensionOf(fileName));
    // The refusal has the form of a reader, so the file is opened first: a missing file is
    // reported as missing, whatever its ending.
    return readFromFile(fileName, reader != nullptr ? reader : refuseUnknownEnding);
}

ImageReadResult readImageBytesWithReason(const uint8_t* bytes, size_t count,
                                         const std::string& formatHint) {
    ImageReadResult result;
    // Tested first, so that the stream further down is never opened over zero bytes.
    if (count == 0) {
        damaged(result.problem, "the picture is empty");
        return result;
    }
    // The added dot lets a bare hint pass through the rule for names: "PNG" becomes ".PNG" and
    // then "png".
    StreamReader reader = readerFor(extensionOf("." + formatHint));
    if (reader == nullptr) {
        const FileKind kind = kindOfContent(bytes, count);
        reader = readerFor(kind.known);
        if (reader == nullptr) {
            unsupported(result.problem, (kind.known == KnownKind::Unknown
                                             ? std::string("it is no picture known here")
                                             : "it is " + kind.words) +
                                            "; BMP, TGA, JPEG and PNG pictures are read");
            return result;
        }
    }
    // The readers take a stream: one over the bytes, which stay where they are.
    std::FILE* stream = fmemopen(const_cast<uint8_t*>(bytes), count, "rb");
    if (stream == nullptr) {
        outOfMemory(result.problem, "a stream over the picture");
        return result;
    }
    result = readStream(stream, reader);
    std::fclose(stream);
    return result;
}

Image readImageFile(const std::string& fileName) {
    return readImageFileWithReason(fileName).image;
}

std::string unreadableFileLine(const std::string& fileName, const ImageProblem& problem) {
    // A missing file gives no line either, so a caller that wants to mention it has to look at the
    // fault itself.
    if (problem.fault == ImageFault::None || problem.fault == ImageFault::Missing) {
        return {};
    }
    return "cannot read " + fileName + ": " + problem.reason;
}

void swapRedBlue(Image& image) {
    // The flag is cleared at the end, so a second call returns here and does not swap the channels
    // back.
    if (!image.bgrOrder || image.components < 3 || image.empty()) {
        return;
    }
    // Stepping by whole pixels leaves a fourth component in place: B G R A becomes R G B A.
    const size_t step = static_cast<size_t>(image.components);
    uint8_t* pixel = image.pixels.data();
    uint8_t* const end = pixel + image.pixels.size();
    for (; pixel < end; pixel += step) {
        std::swap(pixel[0], pixel[2]);
    }
    image.bgrOrder = false;
}

void flipRows(Image& image) {
    if (image.empty()) {
        return;
    }
    const size_t rowBytes = size_t(image.width) * size_t(image.components);
    uint8_t* bottom = image.pixels.data();
    uint8_t* top = bottom + (size_t(image.height) - 1) * rowBytes;
    // The two pointers close in on each other. Of 5 rows, 0 and 4 are swapped, then 1 and 3, and
    // row 2 stays; of 4 rows, the pointers cross after two swaps.
    for (; bottom < top; bottom += rowBytes, top -= rowBytes) {
        std::swap_ranges(bottom, bottom + rowBytes, top);
    }
}
