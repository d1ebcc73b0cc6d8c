// Images as the readers deliver them.

#include <cstdio>

#include "image/image.h"
#include "platform/file_handle.h"
#include "tools/common/command_line.h"
#include "tools/common/output_path.h"
#include "tools/lumivale-inspect/inspectors.h"

// Goes by the name alone and opens nothing. Comparing with lower-case endings works because
// lowerExtension has already folded the case, so "A.JPG" is accepted.
bool isImageFile(const std::string& file) {
    const std::string extension = lowerExtension(file);
    return extension == "bmp" || extension == "tga" || extension == "jpg" || extension == "jpeg" ||
           extension == "png";
}

int inspectImage(const InspectOptions& options) {
    const ImageReadResult read = readImageFileWithReason(options.file);
    const Image& image = read.image;
    // Tested before the empty check, so a path with no file gets this fixed wording instead of the
    // reader's reason.
    if (read.problem.fault == ImageFault::Missing) {
        return inspectError(options.file, "there is no such file");
    }
    if (image.empty()) {
        return inspectError(options.file, read.problem.reason);
    }
    std::string error;
    // The raw pixels go out before the JSON is printed, so a failed write leaves standard output
    // empty. The error is about OUT, which is why it does not go through inspectError, which would
    // put the input's name in front.
    if (!options.rawOutput.empty() &&
        !writeOutputBytes(options.rawOutput, image.pixels.data(), image.pixels.size(), error)) {
        return toolFailure("lumivale-inspect", error);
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
