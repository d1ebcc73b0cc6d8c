// lumivale-inspect: what the program's own readers make of a file, as JSON on standard output.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "image/file_kind.h"
#include "tools/common/command_line.h"
#include "tools/common/output_path.h"
#include "tools/lumivale-inspect/inspectors.h"

namespace {
const char* const toolName = "lumivale-inspect";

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
    "  3DS models (.3ds)                       objects, materials, textures and normal maps\n"
    "\n"
    "  --raw OUT   write an image's pixels exactly as held: rows bottom-up, no padding,\n"
    "              channels in the order bgrOrder gives\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 inspected, 1 the file cannot be read or is rejected, 2 bad command line.\n";
}  // namespace

std::string lowerExtension(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = file.substr(dot + 1);
    for (char& c : extension) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

int inspectError(const std::string& file, const std::string& problem) {
    std::fprintf(stderr, "lumivale-inspect: %s: %s\n", file.c_str(), problem.c_str());
    return 1;
}

int main(int argc, char** argv) {
    InspectOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--raw") == 0) {
            if (i + 1 == argc) {
                return usageError(toolName, "--raw needs an output file", usage);
            }
            options.rawOutput = argv[++i];
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return usageError(toolName, std::string("unknown option ") + argv[i], usage);
        } else if (options.file.empty()) {
            options.file = argv[i];
        } else {
            return usageError(toolName, "one file at a time", usage);
        }
    }
    if (options.file.empty()) {
        return usageError(toolName, "no file to inspect", usage);
    }
    std::string error;
    if (!options.rawOutput.empty() && !checkOutputFile(options.rawOutput, error)) {
        return toolFailure(toolName, error);
    }
    for (const Inspector& inspector : inspectors) {
        if (inspector.accepts(options.file)) {
            return inspector.inspect(options);
        }
    }
    const std::string kind = kindOfFile(options.file);
    return inspectError(options.file,
                        "unknown kind of file (expected .bmp, .tga, .jpg, .jpeg, "
                        ".png, .3ds or a .txt settings file)" +
                            (kind.empty() ? "" : "; it is " + kind));
}
