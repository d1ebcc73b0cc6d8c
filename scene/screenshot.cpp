#include "scene/screenshot.h"

#include <GL/gl.h>

#include <cstdio>
#include <new>

#include "image/image.h"

std::string nextScreenshotName(const std::string& folder) {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string name;
    for (int i = 0; i <= 998; ++i) {
        char number[32] = "";
        std::snprintf(number, sizeof number, "screen%03d.bmp", i);
        name = prefix + number;
        std::FILE* existing = std::fopen(name.c_str(), "rb");
        if (existing == nullptr) {
            break;
        }
        std::fclose(existing);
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
    // Opened for appending first, which creates the file without cutting an existing one short:
    // a name that cannot be written (a read-only screen998.bmp, a link into a folder that is
    // gone) is left as it stands, and only a file this capture began to write is taken away.
    std::FILE* created = std::fopen(name.c_str(), "ab");
    if (created == nullptr) {
        return "";
    }
    std::fclose(created);
    if (!writeBmp(picture, name)) {
        // A half-written file would pass for a screenshot; take it away.
        std::remove(name.c_str());
        return "";
    }
    return name;
}
