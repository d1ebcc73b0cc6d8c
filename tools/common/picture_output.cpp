/*
 * Chooses a picture format from a file name and writes an image in it. pictureFormatFor comes
 * first, and the caller passes its result on to writePictureFile. That one gives writeOutputFile a
 * callback, through which writePicture encodes into the temporary file.
 */
#include "tools/common/picture_output.h"

#include "image/png_writer.h"
#include "tools/common/command_line.h"
#include "tools/common/output_path.h"

namespace {

bool writePicture(const Image& image, const std::string& fileName, PictureFormat format) {
    return format == PictureFormat::Png ? writePng(image, fileName) : writeBmp(image, fileName);
}

bool endsWith(const std::string& text, const std::string& ending) {
    // The size test guards the subtraction, which would wrap around for a text shorter than the
    // ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

bool pictureFormatFor(const std::string& fileName, PictureFormat& format, std::string& error) {
    const std::string lowered = lowerCase(fileName);
    if (endsWith(lowered, ".bmp")) {
        format = PictureFormat::Bmp;
        return true;
    }
    if (endsWith(lowered, ".png")) {
        format = PictureFormat::Png;
        return true;
    }
    error = "cannot write " + fileName + ": a picture is written as .bmp or .png";
    return false;
}

bool writePictureFile(const Image& image, const std::string& fileName, PictureFormat format,
                      std::string& error) {
    // The format is passed along because the temporary name need not end as fileName does.
    return writeOutputFile(
        fileName,
        [&](const std::string& temporary) { return writePicture(image, temporary, format); },
        error);
}
