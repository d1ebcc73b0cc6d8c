// Seeds for the JPEG fuzz target: small grey and colour files, baseline and progressive,
// encoded here with libjpeg.

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "tests/fuzz/seed_writer.h"

namespace {
std::vector<uint8_t> jpeg(int width, int height, int components, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // the encoder is fed known-good input only
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * size_t(components));
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i) {
            row[i] = uint8_t(i * 13 + info.next_scanline * 41);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}
}  // namespace

int main(int argc, char** argv) {
    return writeSeeds(argc, argv,
                      {
                          {"grey.jpg", jpeg(8, 8, 1, false)},
                          {"colour.jpg", jpeg(17, 9, 3, false)},
                          {"progressive.jpg", jpeg(16, 16, 3, true)},
                      });
}
