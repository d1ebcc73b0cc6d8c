// lumivale-normalmap: turns a grey-scale height map into a tangent-space normal map, exactly
// as the demo does at load time, and writes it as a 24-bit BMP or a PNG of the same size.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/image.h"
#include "image/normal_map.h"
#include "tools/common/command_line.h"
#include "tools/common/output_path.h"
#include "tools/common/picture_output.h"

namespace {
const char* const toolName = "lumivale-normalmap";

const char* const usage =
    "usage: lumivale-normalmap HEIGHTMAP OUT.bmp|OUT.png [--strength S]\n"
    "\n"
    "Reads HEIGHTMAP (.bmp, .tga, .jpg, .jpeg or .png; the height is the red or grey\n"
    "channel), derives the normal map the demo uses for per-pixel lighting (a Sobel\n"
    "gradient times the strength, each normal stored as (v + 1) * 127.5) and writes it at\n"
    "the height map's own size: a name ending in .bmp writes a 24-bit BMP, .png a PNG.\n"
    "\n"
    "  --strength S   bump strength, a number (default 1; 0 gives a flat map)\n"
    "  --help         this text\n"
    "\n"
    "Exit status: 0 written, 1 the map could not be made or written, 2 bad command line.\n";

bool parseStrength(const char* text, float& strength) {
    char* end = nullptr;
    strength = std::strtof(text, &end);
    return end != text && *end == '\0' && std::isfinite(strength);
}
}  // namespace

int main(int argc, char** argv) {
    std::string input, output;
    float strength = 1.0f;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--strength") == 0) {
            if (i + 1 == argc || !parseStrength(argv[i + 1], strength)) {
                return usageError(toolName, "--strength needs a finite number", usage);
            }
            ++i;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return usageError(toolName, std::string("unknown option ") + argv[i], usage);
        } else if (input.empty()) {
            input = argv[i];
        } else if (output.empty()) {
            output = argv[i];
        } else {
            return usageError(toolName, "too many arguments", usage);
        }
    }
    if (input.empty() || output.empty()) {
        return usageError(toolName, "a height map and an output file are needed", usage);
    }
    std::string error;
    PictureFormat format = PictureFormat::Bmp;
    if (!pictureFormatFor(output, format, error)) {
        return usageError(toolName, error, usage);
    }
    if (!checkOutputFile(output, error)) {
        return toolFailure(toolName, error);
    }
    ImageReadResult read = readImageFileWithReason(input);
    Image& heights = read.image;
    if (read.problem.fault == ImageFault::Missing) {
        return toolFailure(toolName, input + ": there is no such file");
    }
    if (heights.empty()) {
        return toolFailure(toolName, input + ": " + read.problem.reason);
    }
    swapRedBlue(heights);
    const Image normals = makeNormalMap(heights, strength);
    if (normals.empty()) {
        return toolFailure(toolName, input + ": not enough memory for the normal map");
    }
    if (!writePicture(normals, output, format)) {
        return toolFailure(toolName, output + ": cannot write the file");
    }
    return 0;
}
