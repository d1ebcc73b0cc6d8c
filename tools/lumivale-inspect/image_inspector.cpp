// Images as the readers deliver them.

#include <cstdio>

#include "image/image.h"
#include "platform/file_handle.h"
#include "tools/common/command_line.h"
#include "tools/common/output_path.h"
#include "tools/lumivale-inspect/inspectors.h"

bool isImageFile(const std::string& file) {
    const std::string extension = lowerExtension(file);
    return extension == "bmp" || extension == "tga" || extension == "jpg" || extension == "jpeg";
}

int inspectImage(const InspectOptions& options) {
    // Opened as the readers open it: a FIFO or a device in its place is refused at once.
    if (!openRegularFile(options.file)) {
        return inspectError(options.file, "cannot open the file");
    }
    const Image image = readImageFile(options.file);
    if (image.empty()) {
        return inspectError(options.file,
                            "rejected by the " + lowerExtension(options.file) +
                                " reader (malformed, truncated or an unsupported variant)");
    }
    std::string error;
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
