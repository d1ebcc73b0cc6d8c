// JPEG through libjpeg (the release 6b interface). The library's standard error manager ends
// the process on a corrupt file; this one jumps back to the decoder instead, so a bad file is
// just an unreadable one. Warnings about the scan data (a file that ends early, corrupt
// entropy-coded data) count as errors too: the library would otherwise fill the missing part
// with grey and call it a picture. Warnings about headers or stray bytes between segments
// leave the pixels whole, so those files load.

#include <csetjmp>
#include <cstdio>
#include <new>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
// The message codes, to tell one warning from another.
#include <jerror.h>

#include "image/file_reading.h"
#include "image/image.h"
#include "image/picture_limit.h"

namespace {
// Why decoding stopped, kept in plain fields: the jump back skips destructors.
enum class JpegStop { None, LibraryMessage, TooLarge, OutOfMemory, FourChannels };

struct ReturningErrorManager {
    jpeg_error_mgr standard;  // first, so the library's pointer to it is a pointer to this
    std::jmp_buf recovery;
    JpegStop stop = JpegStop::None;
    int messageCode = 0;
    char message[JMSG_LENGTH_MAX] = {};
    bool inScan = false;  // rows are being delivered: output_scanline says how far it got
    JDIMENSION rowsDone = 0;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    auto* manager = reinterpret_cast<ReturningErrorManager*>(info->err);
    manager->stop = JpegStop::LibraryMessage;
    manager->messageCode = info->err->msg_code;
    info->err->format_message(info, manager->message);
    if (manager->inScan) {
        manager->rowsDone = reinterpret_cast<j_decompress_ptr>(info)->output_scanline;
    }
    std::longjmp(manager->recovery, 1);
}

// Warnings after which every pixel is still decoded from the file's own data. Any other
// warning, including ones this list does not know, refuses the file.
bool leavesThePixelsWhole(int messageCode) {
    switch (messageCode) {
        case JWRN_JFIF_MAJOR:       // an unknown JFIF revision
        case JWRN_EXTRANEOUS_DATA:  // bytes between segments, skipped on the way to a marker
        case JWRN_ADOBE_XFORM:      // an unknown colour transform code in the Adobe segment
        case JWRN_NOT_SEQUENTIAL:   // scan header values a sequential decoder ignores
        case JWRN_BOGUS_ICC:        // a damaged colour profile segment, which is not read
            return true;
        default:
            return false;
    }
}

void failOnWarning(j_common_ptr info, int messageLevel) {
    if (messageLevel < 0 && !leavesThePixelsWhole(info->err->msg_code)) {
        jumpBack(info);
    }
}

// Every libjpeg call happens inside this function, and nothing in it has a destructor, so the
// jump back from the error manager skips no C++ clean-up. The pixel and row buffers belong to
// the caller; they are sized here, outside any library call.
bool decode(std::FILE* file, jpeg_decompress_struct& info, ReturningErrorManager& errors,
            Image& image, std::vector<JSAMPROW>& rows) {
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = jumpBack;
    errors.standard.emit_message = failOnWarning;
    if (setjmp(errors.recovery)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Refuse sides beyond the picture limit before the library sets up its buffers for them:
    // a short file that claims a huge picture would otherwise allocate all of it first.
    if (!withinPictureLimit(info.image_width, info.image_height, uint64_t(info.num_components))) {
        errors.stop = JpegStop::TooLarge;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    errors.inScan = true;
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const int components = info.output_components;
    // Grey or colour only: four-channel (CMYK) pixels would pass for red-green-blue-alpha.
    if (components != 1 && components != 3) {
        errors.stop = JpegStop::FourChannels;
        jpeg_destroy_decompress(&info);
        return false;
    }
    bool allocated = false;
    try {
        allocated = allocatePixels(image, width, height, components);
        if (allocated) {
            rows.resize(size_t(height));
        }
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        // The sides passed the limit above, so only memory can be missing here.
        errors.stop = JpegStop::OutOfMemory;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The library delivers the top row first; pointing its rows from the last one down puts
    // row 0 at the bottom without a second pass over the pixels.
    const size_t rowBytes = size_t(width) * size_t(components);
    for (int i = 0; i < height; ++i) {
        rows[size_t(i)] = image.pixels.data() + size_t(height - 1 - i) * rowBytes;
    }
    while (info.output_scanline < info.output_height) {
        const JDIMENSION line = info.output_scanline;
        jpeg_read_scanlines(&info, rows.data() + line, info.output_height - line);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
}  // namespace

namespace {
// What the library said, and where, as the reason of a file it gave up on.
Image explainStop(std::FILE* file, const jpeg_decompress_struct& info,
                  const ReturningErrorManager& errors, ImageProblem& problem) {
    switch (errors.stop) {
        case JpegStop::TooLarge:
            return tooLarge(problem, pixelsNeedText(info.image_width, info.image_height,
                                                    uint64_t(info.num_components)));
        case JpegStop::OutOfMemory:
            return outOfMemoryForPixels(problem, info.output_width, info.output_height,
                                        uint64_t(info.output_components));
        case JpegStop::FourChannels:
            return unsupported(problem, "a JPEG of four channels (CMYK)");
        case JpegStop::LibraryMessage:
        case JpegStop::None:
            break;
    }
    switch (errors.messageCode) {
        case JERR_NO_SOI:
            return notThisFormat(file, problem, "a JPEG picture");
        case JERR_INPUT_EMPTY:
            return damaged(problem, "the file is empty");
        default:
            break;
    }
    std::string reason = errors.message[0] != '\0' ? errors.message : "the decoder stopped";
    if (!errors.inScan) {
        reason += ", in its headers";
    } else if (errors.rowsDone == 0) {
        reason += ", before the first of its " + std::to_string(info.output_height) + " rows";
    } else {
        reason += ", after row " + std::to_string(errors.rowsDone) + " of " +
                  std::to_string(info.output_height);
    }
    return damaged(problem, reason);
}
}  // namespace

Image readJpeg(std::FILE* file, ImageProblem& problem) {
    jpeg_decompress_struct info{};
    ReturningErrorManager errors{};
    Image image;
    std::vector<JSAMPROW> rows;
    if (!decode(file, info, errors, image, rows)) {
        return explainStop(file, info, errors, problem);
    }
    return image;
}

Image readJpeg(const std::string& fileName) {
    return readFromFile(fileName, readJpeg).image;
}
