/*
 * Decodes a JPEG with libjpeg straight into one packed buffer, and lists the JPEG files below a
 * folder. libjpeg reports a fatal error by calling a handler that must not return, so the decoder
 * installs one that jumps back into decodeStream, which then frees the decoder and returns false.
 */
#include "tools/lumivale-bench/plain_jpeg.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include "platform/file_handle.h"
#include "tools/common/command_line.h"

namespace fs = std::filesystem;

namespace {

// The standard manager has to stay the first member: libjpeg hands back a pointer to it, and
// leaveDecode casts that pointer to the whole struct to reach resume.
struct ReturningErrors {
    jpeg_error_mgr standard;
    std::jmp_buf resume;
};

// Replaces libjpeg's own error_exit, which would end the process.
void leaveDecode(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ReturningErrors*>(info->err)->resume, 1);
}

void staySilent(j_common_ptr /*info*/, int /*level*/) {}

bool decodeStream(std::FILE* file, std::vector<uint8_t>& pixels, int& width, int& height,
                  int& components) {
    jpeg_decompress_struct info;
    ReturningErrors errors;
    // jpeg_std_error fills in all the default handlers, so the two replacements have to come after
    // it.
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = leaveDecode;
    errors.standard.emit_message = staySilent;
    // Set before the first libjpeg call that can fail. A jump lands here with a nonzero value, and
    // the outputs may then be partly filled.
    if (setjmp(errors.resume) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    components = info.output_components;
    // Rows are packed without padding: 640 x 480 with 3 components takes 1920 bytes a row and
    // 921600 in all.
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(components);
    pixels.resize(rowBytes * static_cast<size_t>(height));
    while (info.output_scanline < info.output_height) {
        // output_scanline advances with each row read, so it gives both the place in the buffer
        // and the end of the loop.
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool decodeJpegPlainly(const std::string& fileName, std::vector<uint8_t>& pixels, int& width,
                       int& height, int& components) {
    const FileHandle file = openRegularFile(fileName);
    return file && decodeStream(file.get(), pixels, width, height, components);
}

std::vector<std::string> jpegFilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    const auto options = fs::directory_options::follow_directory_symlink;
    // An error ends the walk without an exception, so a folder that cannot be opened gives an
    // empty list.
    for (fs::recursive_directory_iterator entry(folder, options, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string extension = lowerCase(entry->path().extension().string());
        if ((extension == ".jpg" || extension == ".jpeg") && entry->is_regular_file(error)) {
            files.push_back(fs::relative(entry->path(), folder, error).string());
        }
    }
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}
