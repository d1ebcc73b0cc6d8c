#include "scene/screenshot.h"

#include <GL/gl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "image/image.h"
#include "platform/file_handle.h"

namespace {
// Anything that stands under the name takes it, whether it can be opened or not: a link that
// leads nowhere, a FIFO, a file that cannot be read. Only a name nothing holds is free, so
// the capture never lands on something that it then must refuse to replace. Asked without
// opening, so that a FIFO does not stall the frame either.
bool nameIsTaken(const char* name) {
    struct stat status {};
    return lstat(name, &status) == 0 || errno != ENOENT;
}

// The picture goes to a temporary file beside the target and replaces it only once complete,
// so a failed write (a full disk) leaves the earlier file under that name as it was. A name
// that holds something other than a writable regular file (a folder, a link, a read-only
// file) is left alone. Returns the reason of a failure, or an empty string.
std::string writeInPlaceOf(const Image& picture, const std::string& name) {
    return replaceFile(
        name, [&picture](const std::string& temporary) { return writeBmp(picture, temporary); });
}
}  // namespace

std::string nextScreenshotName(const std::string& folder) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string name;
    for (int i = 0; i <= 998; ++i) {
        char number[32] = "";
        std::snprintf(number, sizeof number, "screen%03d.bmp", i);
        name = prefix + number;
        if (!nameIsTaken(name.c_str())) {
            break;
        }
    }
    return name;
}

ScreenshotOutcome writeScreenshot(const std::string& folder, int width, int height) {
    ScreenshotOutcome outcome;
    if (width <= 0 || height <= 0) {
        outcome.failure = "the picture has no pixels";
        return outcome;
    }
    Image picture;
    picture.components = 3;
    picture.width = width;
    picture.height = height;
    try {
        picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    } catch (const std::bad_alloc&) {
        outcome.failure = "not enough memory for the picture";
        return outcome;
    }
    // Rows arrive bottom row first, which is also the row order of the file.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.pixels.data());

    outcome.name = nextScreenshotName(folder);
    outcome.failure = writeInPlaceOf(picture, outcome.name);
    return outcome;
}

std::string captureScreenshot(const std::string& folder, int width, int height) {
    if (width <= 0 || height <= 0) {
        return "";
    }
    const ScreenshotOutcome outcome = writeScreenshot(folder, width, height);
    if (!outcome.failure.empty()) {
        std::fprintf(stderr, "Screenshot %s%snot written: %s\n", outcome.name.c_str(),
                     outcome.name.empty() ? "" : " ", outcome.failure.c_str());
        return "";
    }
    return outcome.name;
}
