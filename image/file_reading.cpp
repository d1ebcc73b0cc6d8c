#include "image/file_reading.h"

#include <new>

#include "image/picture_limit.h"
#include "platform/file_handle.h"

bool readExactly(std::FILE* file, void* buffer, uint64_t count) {
    return count == 0 || std::fread(buffer, 1, count, file) == count;
}

bool bytesLeft(std::FILE* file, uint64_t& count) {
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    const long end = std::ftell(file);
    if (end < position || std::fseek(file, position, SEEK_SET) != 0) {
        return false;
    }
    count = static_cast<uint64_t>(end - position);
    return true;
}

bool skipBytes(std::FILE* file, uint64_t count) {
    uint64_t left = 0;
    if (!bytesLeft(file, left) || count > left) {
        return false;
    }
    return std::fseek(file, static_cast<long>(count), SEEK_CUR) == 0;
}

bool allocatePixels(Image& image, int width, int height, int components) {
    if (width <= 0 || height <= 0 || components <= 0) {
        return false;
    }
    if (!withinPictureLimit(uint64_t(width), uint64_t(height), uint64_t(components))) {
        return false;
    }
    const uint64_t size = uint64_t(width) * uint64_t(height) * uint64_t(components);
    try {
        image.pixels.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    image.width = width;
    image.height = height;
    image.components = components;
    return true;
}

Image readFromFile(const std::string& fileName, Image (*reader)(std::FILE*)) {
    const FileHandle file = openRegularFile(fileName);
    if (!file) {
        return {};
    }
    return reader(file.get());
}
