// Images as the readers deliver them.

#include <cstdio>

#include "image/image.h"
#include "platform/file_handle.h"
#include "tools/lumivale-inspect/inspectors.h"

bool isImageFile(const std::string& file) {
    const std::string extension = lowerExtension(file);
    return extension == "bmp" || extension == "tga" || extension == "jpg" || extension == "jpeg" ||
           extension == "png";
}

int inspectImage(const InspectOptions& options) {
    const ImageReadResult read = readImageFileWithReason(options.file);
    const Image& image = read.image;
    if (read.problem.fault == ImageFault::Missing) {
        return inspectError(options.file, "there is no such file");
    }
    if (image.empty()) {
        return inspectError(options.file, read.problem.reason);
    }
    if (!options.rawOutput.empty()) {
        std::FILE* out = std::fopen(options.rawOutput.c_str(), "wb");
        const bool written = out && std::fwrite(image.pixels.data(), 1, image.pixels.size(), out) ==
                                        image.pixels.size();
        if (!out || std::fclose(out) != 0 || !written) {
            return inspectError(options.rawOutput, "cannot write the raw pixels");
        }
    }
    JsonDocument json;
    json["file"] = options.file;
    json["kind"] = "image";
    json["components"] = image.components;
    json["width"] = image.width;
    json["height"] = image.height;
    json["bgrOrder"] = image.bgrOrder;
    json["bytes"] = image.pixels.size();
    printJson(json);
    return 0;
}
