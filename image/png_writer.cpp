#include "image/png_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/file_handle.h"

// The encoder is compiled here with internal linkage, so it can never clash with another copy
// of the library linked into a tool.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
// Not this project's code: its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

bool writePng(const Image& image, const std::string& fileName) {
    if (image.empty() || image.components != 3 || image.width < 1 || image.height < 1) {
        return false;
    }
    // PNG stores the top row first and red first. The library's own flip switch is process-wide
    // state, so the rows are reordered in a copy instead.
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> topDown(rowBytes * image.height);
    for (int row = 0; row < image.height; ++row) {
        const uint8_t* from = image.pixels.data() + rowBytes * (image.height - 1 - row);
        uint8_t* to = topDown.data() + rowBytes * row;
        std::copy(from, from + rowBytes, to);
        if (image.bgrOrder) {
            for (size_t i = 0; i < rowBytes; i += 3) {
                std::swap(to[i], to[i + 2]);
            }
        }
    }
    // Encoded in memory and written here: the library's own file variant does not check its
    // writes, and a full disk must not pass for a picture.
    std::vector<uint8_t> encoded;
    if (stbi_write_png_to_func(appendBytes, &encoded, image.width, image.height, 3, topDown.data(),
                               static_cast<int>(rowBytes)) == 0) {
        return false;
    }
    FileHandle file = openForWriting(fileName);
    if (!file) {
        return false;
    }
    const bool written =
        std::fwrite(encoded.data(), 1, encoded.size(), file.get()) == encoded.size();
    return closeFile(file) && written;
}
