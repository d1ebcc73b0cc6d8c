// lumivale-normalmap: turns a grey-scale height map into a tangent-space normal map, exactly
// as the demo does at load time, and writes it as a 24-bit BMP or a PNG of the same size.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "image/image.h"
#include "image/normal_map.h"
#include "platform/file_handle.h"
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
    "  --version      the version of the program\n"
    "\n"
    "Exit status: 0 written, 1 the map could not be made or written, 2 bad command line.\n";

}  // namespace

// The checks run from cheap to costly: command line, output name, output path, and only then the
// height map is read and converted. Mistakes in the arguments go through reportUsageError,
// failures with the files through toolFailure, which keeps the two exit statuses apart.
int main(int argc, char** argv) {
    std::vector<std::string> files;
    float strength = 1.0f;
    CommandLineReader line;
    // The handler writes straight into strength, which keeps its 1 when the option is absent. On a
    // bad value it fills error and returns false, leaving the reporting to the reader.
    line.option("--strength", [&](const std::string& value, std::string& error) {
        if (!parseWholeFloat(value, strength)) {
            error = "--strength takes a finite number, not " + quoted(value);
            return false;
        }
        return true;
    });
    line.words("FILES", files);
    if (const std::optional<int> status = readOrAnswer(line, argc, argv, toolName, usage)) {
        return *status;
    }
    std::string error;
    if (files.size() < 2) {
        return reportUsageError(toolName, "a height map and an output file are needed");
    }
    // Names the first word too many: with "a.png b.png c.png" the message quotes c.png.
    if (files.size() > 2) {
        return reportUsageError(toolName, "too many arguments: " + quoted(files[2]));
    }
    const std::string& input = files[0];
    const std::string& output = files[1];
    // Bmp is only a starting value. pictureFormatFor sets the format from the output's name, and a
    // name it refuses counts as a usage error.
    PictureFormat format = PictureFormat::Bmp;
    if (!pictureFormatFor(output, format, error)) {
        return reportUsageError(toolName, error);
    }
    // Done before the height map is read, so a bad output path costs no conversion.
    if (!checkOutputFile(output, error)) {
        return toolFailure(toolName, error);
    }
    ImageReadResult read = readImageFileWithReason(input);
    // A reference into read, not a copy: moving heights further down also takes the pixels out of
    // read.image.
    Image& heights = read.image;
    if (read.problem.fault == ImageFault::Missing) {
        return toolFailure(toolName, input + ": there is no such file");
    }
    if (heights.empty()) {
        return toolFailure(toolName, input + ": " + read.problem.reason);
    }
    // heights gives up its pixels here and must not be used afterwards. The checks that need it,
    // and the reader's reason, are therefore finished above.
    const Image normals = normalMapFromHeightMap(std::move(heights), strength);
    if (normals.empty()) {
        return toolFailure(toolName, input + ": not enough memory for the normal map");
    }
    if (!writePictureFile(normals, output, format, error)) {
        return toolFailure(toolName, error);
    }
    return 0;
}
