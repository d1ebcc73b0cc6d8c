#include "image/image.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// The text after the last '.', at most four characters of it, lower-cased; empty without '.'.
std::string extensionOf(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    std::string extension = fileName.substr(dot + 1, 4);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}
}  // namespace

Image readImageFile(const std::string& fileName) {
    const std::string extension = extensionOf(fileName);
    if (extension == "bmp") {
        return readBmp(fileName);
    }
    if (extension == "jpg" || extension == "jpeg") {
        return readJpeg(fileName);
    }
    if (extension == "tga") {
        return readTga(fileName);
    }
    return {};
}

void swapRedBlue(Image& image) {
    if (!image.bgrOrder || image.components < 3 || image.empty()) {
        return;
    }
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
    for (; bottom < top; bottom += rowBytes, top -= rowBytes) {
        std::swap_ranges(bottom, bottom + rowBytes, top);
    }
}
