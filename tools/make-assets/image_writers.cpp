/*
 * Encodes an in-memory Image to disk, as JPEG through libjpeg or as TGA with a hand-built header.
 * Both encoders reject unsupported images before they open the output, then reconcile the format
 * with Image's bottom-up rows and its bgrOrder flag. In the JPEG path a libjpeg error jumps out of
 * the library back into writeJpeg, which releases the compressor and the stream and hands the
 * message to the caller. The TGA path builds the whole file in memory and reports failure only
 * through its return value.
 */
#include "tools/make-assets/image_writers.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/little_endian.h"

namespace {

// libjpeg's standard error handler ends the process; this one returns to writeJpeg instead so
// that the generator can name the file that failed.
struct JpegErrorTrap {
    // Must stay the first member: info->err points at manager, and jpegErrorExit casts that
    // pointer back to the whole trap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    info->err->format_message(info, trap->message);
    std::longjmp(trap->jump, 1);
}

}  // namespace

bool writeJpeg(const Image& image, const std::string& fileName, int quality, std::string& error) {
    if (image.empty() || (image.components != 1 && image.components != 3)) {
        error = "only grey-scale and colour images can be written as JPEG";
        return false;
    }
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) {
        error = "cannot open the file for writing";
        return false;
    }

    // Everything the longjmp may cross is set up before setjmp and is trivially destructible.
    jpeg_compress_struct info{};
    JpegErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpegErrorExit;
    const size_t rowBytes = static_cast<size_t>(image.width) * image.components;
    std::vector<uint8_t> rgbRow(image.bgrOrder ? rowBytes : 0);

    // Entered with 1 when jpegErrorExit jumps. info starts zeroed, so destroying it does no harm
    // even if its creation was what failed.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        error = trap.message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = image.components;
    info.in_color_space = image.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);

    // JPEG stores the top row first; Image holds the bottom row first.
    while (info.next_scanline < info.image_height) {
        // With a height of 512, scanline 0 takes row 511 and scanline 511 takes row 0;
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        const int row = image.height - 1 - static_cast<int>(info.next_scanline);
        const uint8_t* source = image.pixels.data() + static_cast<size_t>(row) * rowBytes;
        if (image.bgrOrder && image.components == 3) {
            for (size_t i = 0; i < rowBytes; i += 3) {
                rgbRow[i] = source[i + 2];
                rgbRow[i + 1] = source[i + 1];
                rgbRow[i + 2] = source[i];
            }
            source = rgbRow.data();
        }
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(source)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const bool written = std::ferror(file) == 0;
    // fclose stands first so that the stream is closed even after an earlier error; its final
    // flush can fail too.
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

bool writeTga(const Image& image, const std::string& fileName) {
    // The header stores width and height in 16 bits each, hence the limit of 65535.
    if (image.empty() || image.components != 3 || image.width > 0xFFFF || image.height > 0xFFFF) {
        return false;
    }
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true colour
    writeLe16(bytes.data() + 12, image.width);
    writeLe16(bytes.data() + 14, image.height);
    bytes[16] = 24;
    bytes.reserve(bytes.size() + image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); i += 3) {
        const uint8_t* pixel = &image.pixels[i];
        // TGA pixels are blue, green, red.
        if (image.bgrOrder) {
            bytes.insert(bytes.end(), {pixel[0], pixel[1], pixel[2]});
        } else {
            bytes.insert(bytes.end(), {pixel[2], pixel[1], pixel[0]});
        }
    }
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first here as well, so a short write still releases the stream.
    return std::fclose(file) == 0 && written;
}
