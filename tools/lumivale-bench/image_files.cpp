/*
 * Makes the pictures that the image measurements read: a repeatable height relief, written as a
 * grey and a colour JPEG, a BMP and a TGA. writeBenchFiles sets the names, makes both pictures in
 * memory and passes them to the writers, then reports the first file that failed. The colour
 * picture goes into three formats, so their readers work on the same content.
 */
#include "tools/lumivale-bench/image_files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {
bool writeJpeg(const Image& image, const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg needs the error handler in place before the compressor is created, since creating it
    // can already report an error.
    info.err = jpeg_std_error(&errors);  // the input is this tool's own, known to be sound
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = image.components;
    info.in_color_space = image.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality then
    // adjusts the tables the defaults made.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(image.width) * size_t(image.components);
    // jpeg_write_scanlines moves next_scanline on, which ends the loop. In a picture 1024 rows
    // high, scanline 0 takes row 1023 and scanline 1023 takes row 0.
    while (info.next_scanline < info.image_height) {
        // JPEG rows run top-down, Image rows bottom-up.
        JSAMPROW row[] = {const_cast<uint8_t*>(image.pixels.data()) +
                          (size_t(image.height) - 1 - info.next_scanline) * rowBytes};
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(out) == 0;
}

// Expects three components to a pixel, as the header says 24 bits and the swap below steps by
// three.
bool writeTga(const Image& image, const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    // Type 2 is uncompressed true colour. Sizes are stored low byte first: 2048 becomes 0, 8. The
    // last byte stays 0, which puts the origin at the bottom left, so the bottom-up rows go out in
    // the order they have.
    uint8_t header[18] = {0, 0, 2};
    header[12] = uint8_t(image.width);
    header[13] = uint8_t(image.width >> 8);
    header[14] = uint8_t(image.height);
    header[15] = uint8_t(image.height >> 8);
    header[16] = 24;
    // TGA stores blue first; the swap works on a copy because the caller's picture goes to other
    // writers too.
    Image bgr = image;
    for (size_t i = 0; i < bgr.pixels.size(); i += 3) {
        std::swap(bgr.pixels[i], bgr.pixels[i + 2]);
    }
    const bool written =
        std::fwrite(header, 1, sizeof header, out) == sizeof header &&
        std::fwrite(bgr.pixels.data(), 1, bgr.pixels.size(), out) == bgr.pixels.size();
    // The file is closed first, so that it is closed even when a write failed.
    return std::fclose(out) == 0 && written;
}
}  // namespace

Image makeHeightPicture(int width, int height, int components) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = components;
    image.pixels.resize(size_t(width) * size_t(height) * size_t(components));
    // A fixed seed gives the same noise, and so the same files, in every run.
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double relief =
                std::sin(x * 0.013) * std::cos(y * 0.021) + 0.5 * std::sin((x + 2 * y) * 0.057);
            // The relief lies within -1.5 and 1.5, which gives 8 to 248; the top three bits of the
            // noise add -4 to 3. The first pixel has relief 0 and noise 0, so its value is 124.
            const int value = int(128 + 80 * relief) + int(noise >> 29) - 4;
            uint8_t* pixel =
                &image.pixels[(size_t(y) * size_t(width) + size_t(x)) * size_t(components)];
            for (int c = 0; c < components; ++c) {
                // Each component is 9 brighter than the one before, so the first pixel is 124,
                // 133, 142 in colour. A value of 251 would reach 269 in the third component, hence
                // the clamp.
                pixel[c] = uint8_t(std::min(255, std::max(0, value + 9 * c)));
            }
        }
    }
    return image;
}

bool writeBenchFiles(const std::string& folder, BenchFiles& files, std::string& error) {
    files.greyJpeg = folder + "/height-grey.jpg";
    files.colourJpeg = folder + "/height-colour.jpg";
    files.bmp = folder + "/height.bmp";
    files.tga = folder + "/height.tga";
    const Image grey = makeHeightPicture(2048, 1024, 1);
    const Image colour = makeHeightPicture(2048, 1024, 3);
    // The entries refer to the names set above. All four files are written while this array is
    // filled, so a failure does not stop the later writes.
    const struct {
        const std::string& file;
        bool written;
    } results[] = {
        {files.greyJpeg, writeJpeg(grey, files.greyJpeg)},
        {files.colourJpeg, writeJpeg(colour, files.colourJpeg)},
        {files.bmp, writeBmp(colour, files.bmp)},
        {files.tga, writeTga(colour, files.tga)},
    };
    for (const auto& result : results) {
        if (!result.written) {
            error = result.file + ": cannot write the file";
            return false;
        }
    }
    return true;
}
