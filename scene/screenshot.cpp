#include "scene/screenshot.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "image/image.h"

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
    struct stat existing {};
    if (lstat(name.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            return "not a regular file";
        }
        if (access(name.c_str(), W_OK) != 0) {
            return std::strerror(errno);
        }
    }
    const std::string temporary = name + ".part" + std::to_string(getpid());
    const int created = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0) {
        return std::strerror(errno);
    }
    close(created);
    errno = 0;
    if (!writeBmp(picture, temporary)) {
        const int writeError = errno;
        std::remove(temporary.c_str());
        return writeError != 0 ? std::strerror(writeError) : "the picture could not be written";
    }
    if (std::rename(temporary.c_str(), name.c_str()) != 0) {
        const int renameError = errno;
        std::remove(temporary.c_str());
        return std::strerror(renameError);
    }
    return "";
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

std::string captureScreenshot(const std::string& folder, int width, int height) {
    if (width <= 0 || height <= 0) {
        return "";
    }
    Image picture;
    picture.components = 3;
    picture.width = width;
    picture.height = height;
    try {
        picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    } catch (const std::bad_alloc&) {
        return "";
    }
    // Rows arrive bottom row first, which is also the row order of the file.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.pixels.data());

    const std::string name = nextScreenshotName(folder);
    const std::string failure = writeInPlaceOf(picture, name);
    if (!failure.empty()) {
        std::fprintf(stderr, "Screenshot %s not written: %s\n", name.c_str(), failure.c_str());
        return "";
    }
    return name;
}
