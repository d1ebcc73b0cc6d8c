// lumivale-inspect: what the program's own readers make of a file, as JSON on standard output.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "image/file_kind.h"
#include "tools/common/command_line.h"
#include "tools/common/output_path.h"
#include "tools/lumivale-inspect/inspectors.h"

namespace {
const char* const toolName = "lumivale-inspect";

// main walks this table from the top and takes the first entry whose accepts returns true, so an
// entry whose endings overlap those of another must stand in the right order.
const Inspector inspectors[] = {
    {"image", isImageFile, inspectImage},
    {"settings", isSettingsFile, inspectSettings},
    {"model", isModelFile, inspectModel},
};

const char* const usage =
    "usage: lumivale-inspect FILE [--raw OUT]\n"
    "\n"
    "Prints as JSON what the program's own readers make of FILE:\n"
    "  images (.bmp, .tga, .jpg, .jpeg, .png)  components, width, height, bgrOrder, bytes\n"
    "  settings files (.txt)                   the lines as split, the settings and language\n"
    "  models (.3ds, and every ending assimp   objects, materials, textures and normal maps,\n"
    "    reads: .obj, .gltf, .glb, .dae, .stl,   and where each normal map comes from\n"
    "    .ply, ...)\n"
    "A string that is not UTF-8 (a file name, a key) shows U+FFFD for each malformed\n"
    "sequence and has its exact bytes in hex beside it, in a member named NAMEBytes.\n"
    "\n"
    "  --raw OUT   write an image's pixels exactly as held: rows bottom-up, no padding,\n"
    "              channels in the order bgrOrder gives\n"
    "  --help      this text\n"
    "  --version   the version of the program\n"
    "\n"
    "Exit status: 0 inspected, 1 the file cannot be read or is rejected, 2 bad command line.\n";
}  // namespace

// The last dot counts only when it lies in the last path component. In "dir.v2/readme" the dot is
// at 3 and the slash at 6, so the result is empty rather than "v2/readme"; "a.tar.PNG" gives
// "png". A name that ends in a dot also gives an empty string.
std::string lowerExtension(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return lowerCase(file.substr(dot + 1));
}

void printJson(const JsonDocument& document) {
    std::fputs(jsonText(document).c_str(), stdout);
}

// Passes on the status toolFailure returns, so an inspector can report and leave in a single
// return statement.
int inspectError(const std::string& file, const std::string& problem) {
    return toolFailure(toolName, file + ": " + problem);
}

int main(int argc, char** argv) {
    InspectOptions options;
    std::vector<std::string> files;
    CommandLineReader line;
    line.option("--raw", storeIn(options.rawOutput));
    line.words("FILE", files);
    // A status here means the run is already over, and main only hands it on. Without one,
    // options.rawOutput and files hold what the command line gave.
    if (const std::optional<int> status = readOrAnswer(line, argc, argv, toolName, usage)) {
        return *status;
    }
    std::string error;
    if (files.empty()) {
        return reportUsageError(toolName, "no file to inspect");
    }
    // The reader collects any number of words, so the limit of one file is kept here, as a usage
    // error.
    if (files.size() > 1) {
        return reportUsageError(toolName, "one file at a time");
    }
    options.file = files[0];
    // Checked before the input is touched, so an unusable OUT ends the run before any decoding and
    // before any JSON appears.
    if (!options.rawOutput.empty() && !checkOutputFile(options.rawOutput, error)) {
        return toolFailure(toolName, error);
    }
    // The inspector's return value becomes the exit status, and later entries are not tried even
    // if the inspection fails.
    for (const Inspector& inspector : inspectors) {
        if (inspector.accepts(options.file)) {
            return inspector.inspect(options);
        }
    }
    // Reached only when no inspector accepted the name. What kindOfFile finds is added to the
    // message if it is not empty; it does not send the file to another inspector.
    const std::string kind = kindOfFile(options.file);
    return inspectError(options.file,
                        "unknown kind of file (expected .bmp, .tga, .jpg, .jpeg, "
                        ".png, .3ds or another model format assimp reads, or a .txt "
                        "settings file)" +
                            (kind.empty() ? "" : "; it is " + kind));
}
