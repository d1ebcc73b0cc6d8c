/*
 * Gives the image readers their stream handling, their pixel allocation and the wording of their
 * failures. readFromFile opens a name and passes the stream to readStream, which runs the reader
 * and makes image and problem agree. Functions such as damaged, unsupported and tooLarge fill in
 * the problem and return an empty image, so a reader can record a failure and return in one
 * statement. notThisFormat words the refusal from what the file's first bytes show.
 */
#include "image/file_reading.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "image/file_kind.h"
#include "image/picture_limit.h"
#include "platform/file_handle.h"

namespace {
// The bytes of width x height pixels of components bytes in whole MiB, rounded up so that a
// size just past the limit is not said to be the limit itself: "733 MiB". In floating point:
// sides of 32-bit header fields overflow a 64-bit product.
std::string pixelMebibytes(uint64_t width, uint64_t height, uint64_t components) {
    // For 10000 x 10000 pixels of 3 bytes, 300000000 / 1048576 is about 286.1, which is given as
    // "287 MiB".
    const double bytes = double(width) * double(height) * double(components);
    return std::to_string(uint64_t(std::ceil(bytes / double(uint64_t{1} << 20)))) + " MiB";
}
}  // namespace

bool readExactly(std::FILE* file, void* buffer, uint64_t count) {
    // A count of zero succeeds without touching the stream or the buffer.
    return count == 0 || std::fread(buffer, 1, count, file) == count;
}

bool bytesLeft(std::FILE* file, uint64_t& count) {
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    const long end = std::ftell(file);
    // A stream can be positioned past its end; without this test the negative difference would
    // turn into a huge unsigned count.
    if (end < position || std::fseek(file, position, SEEK_SET) != 0) {
        return false;
    }
    count = static_cast<uint64_t>(end - position);
    return true;
}

bool skipBytes(std::FILE* file, uint64_t count) {
    uint64_t left = 0;
    // fseek alone may accept a target past the end of a file, so the count is compared with what
    // is left first. As that came from a long, the cast below cannot overflow.
    if (!bytesLeft(file, left) || count > left) {
        return false;
    }
    return std::fseek(file, static_cast<long>(count), SEEK_CUR) == 0;
}

bool allocatePixels(Image& image, int width, int height, int components) {
    // Must come before the casts below: a negative side would turn into a huge unsigned number.
    if (width <= 0 || height <= 0 || components <= 0) {
        return false;
    }
    if (!withinPictureLimit(uint64_t(width), uint64_t(height), uint64_t(components))) {
        return false;
    }
    const uint64_t size = uint64_t(width) * uint64_t(height) * uint64_t(components);
    try {
        // The resize is the step that can fail, so it precedes the sides: when it throws, the
        // image keeps its old pixels and its old sides.
        image.pixels.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    image.width = width;
    image.height = height;
    image.components = components;
    return true;
}

bool allocatePixels(Image& image, int width, int height, int components, ImageProblem& problem) {
    if (width <= 0 || height <= 0) {
        damaged(problem, "its sides are " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels");
        return false;
    }
    // The plain overload makes the same tests but returns a bare false. Making them here first
    // separates the reasons: for a positive components, a failure of the call further down means
    // that memory ran out.
    if (!withinPictureLimit(uint64_t(width), uint64_t(height), uint64_t(components))) {
        tooLarge(problem, pixelsNeedText(uint64_t(width), uint64_t(height), uint64_t(components)));
        return false;
    }
    if (!allocatePixels(image, width, height, components)) {
        outOfMemoryForPixels(problem, uint64_t(width), uint64_t(height), uint64_t(components));
        return false;
    }
    return true;
}

namespace {
// Why openRegularFile gave nothing, found out after the fact: the open itself does not say
// whether the name is missing or something other than a file.
ImageProblem whyNotOpened(const std::string& fileName, int openError) {
    struct stat status {};
    if (stat(fileName.c_str(), &status) != 0) {
        // ENOTDIR means that a part of the path before the last is no folder, so nothing can exist
        // under that name either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {ImageFault::Missing, ""};
        }
        return {ImageFault::Unopenable,
                std::string("it cannot be opened: ") + std::strerror(errno)};
    }
    const mode_t type = status.st_mode & S_IFMT;
    const char* what = type == S_IFDIR    ? "it is a folder, not a file"
                       : type == S_IFIFO  ? "it is a FIFO, not a regular file"
                       : type == S_IFSOCK ? "it is a socket, not a regular file"
                       : type == S_IFREG  ? nullptr
                                          : "it is a device, not a regular file";
    // A null what means a regular file: its type does not explain the failure, so the error number
    // of the open has to. EIO is used when that number is 0.
    if (what != nullptr) {
        return {ImageFault::Unopenable, what};
    }
    return {ImageFault::Unopenable,
            std::string("it cannot be opened: ") + std::strerror(openError != 0 ? openError : EIO)};
}
}  // namespace

ImageReadResult readFromFile(const std::string& fileName, StreamReader reader) {
    // Cleared so that a value left by an earlier call is not reported as the reason for this open.
    errno = 0;
    const FileHandle file = openRegularFile(fileName);
    if (!file) {
        return {Image(), whyNotOpened(fileName, errno)};
    }
    return readStream(file.get(), reader);
}

ImageReadResult readStream(std::FILE* file, StreamReader reader) {
    ImageReadResult result;
    result.image = reader(file, result.problem);
    // Pixels outrank a recorded problem: a reader may note one on the way and still deliver. An
    // empty image, in turn, must not leave here without a fault.
    if (!result.image.empty()) {
        result.problem = {};
    } else if (result.problem.fault == ImageFault::None) {
        damaged(result.problem, "the reader gave up on it");
    }
    return result;
}

Image unsupported(ImageProblem& problem, const std::string& reason) {
    problem.fault = ImageFault::Unsupported;
    problem.reason = "its format is not supported: " + reason;
    return {};
}

Image damaged(ImageProblem& problem, const std::string& reason) {
    problem.fault = ImageFault::Damaged;
    problem.reason = "its data is damaged: " + reason;
    return {};
}

Image tooLarge(ImageProblem& problem, const std::string& what) {
    problem.fault = ImageFault::TooLarge;
    problem.reason = "it is too large: " + what + ", more than the " + pictureLimitText() +
                     " a picture may hold";
    return {};
}

std::string pixelsNeedText(uint64_t width, uint64_t height, uint64_t components) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels of " +
           std::to_string(components) + (components == 1 ? " byte" : " bytes") + " need " +
           pixelMebibytes(width, height, components);
}

Image outOfMemory(ImageProblem& problem, const std::string& forWhat) {
    // Uses the same fault as tooLarge; only the reason text tells the two apart.
    problem.fault = ImageFault::TooLarge;
    problem.reason = "there is not enough memory for " + forWhat;
    return {};
}

Image outOfMemoryForPixels(ImageProblem& problem, uint64_t width, uint64_t height,
                           uint64_t components) {
    return outOfMemory(problem, "its " + pixelMebibytes(width, height, components) + " of pixels");
}

Image truncatedAfterRow(ImageProblem& problem, uint64_t completeRows, uint64_t rows) {
    // With no complete row the usual wording would say "after row 0", which names no row.
    if (completeRows == 0) {
        return damaged(problem,
                       "truncated before the first of its " + std::to_string(rows) + " rows");
    }
    return damaged(problem, "truncated after row " + std::to_string(completeRows) + " of " +
                                std::to_string(rows));
}

Image notThisFormat(std::FILE* file, ImageProblem& problem, const char* formatName) {
    // The probe moves the stream, so a reader should call this as its last step and not read on
    // from its old position.
    return notThisFormat(kindOfStream(file), problem, formatName);
}

Image notThisFormat(const FileKind& kind, ImageProblem& problem, const char* formatName) {
    // Empty and Unknown are handled apart: an empty file counts as damaged, not as another format,
    // and Unknown has no words to put into the last sentence.
    if (kind.known == KnownKind::Empty) {
        return damaged(problem, "the file is empty");
    }
    if (kind.known == KnownKind::Unknown) {
        return unsupported(problem, std::string("it is not ") + formatName);
    }
    return unsupported(problem, "it is " + kind.words + ", not " + formatName);
}
