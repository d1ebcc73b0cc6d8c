// lumivale-normalmap: turns a grey-scale height map into a tangent-space normal map, exactly
// as the demo does at load time, and writes it as a 24-bit BMP of the same size.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/image.h"
#include "image/normal_map.h"

namespace {
void printUsage(std::FILE* out) {
    std::fputs(
        "usage: lumivale-normalmap HEIGHTMAP OUT.bmp [--strength S]\n"
        "\n"
        "Reads HEIGHTMAP (.bmp, .tga, .jpg or .jpeg; the height is the red or grey channel),\n"
        "derives the normal map the demo uses for per-pixel lighting (a Sobel gradient times\n"
        "the strength, each normal stored as (v + 1) * 127.5) and writes it to OUT.bmp as a\n"
        "24-bit BMP of the height map's own size.\n"
        "\n"
        "  --strength S   bump strength, a number (default 1; 0 gives a flat map)\n"
        "  --help         show this text\n"
        "\n"
        "Exit status 0 on success, 1 on any failure.\n",
        out);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "lumivale-normalmap: %s\n", message.c_str());
    return 1;
}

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
            printUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--strength") == 0) {
            if (i + 1 == argc || !parseStrength(argv[i + 1], strength)) {
                return fail("--strength needs a finite number");
            }
            ++i;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            printUsage(stderr);
            return fail(std::string("unknown option ") + argv[i]);
        } else if (input.empty()) {
            input = argv[i];
        } else if (output.empty()) {
            output = argv[i];
        } else {
            return fail("too many arguments");
        }
    }
    if (input.empty() || output.empty()) {
        printUsage(stderr);
        return 1;
    }
    std::FILE* probe = std::fopen(input.c_str(), "rb");
    if (!probe) {
        return fail(input + ": cannot open the file");
    }
    std::fclose(probe);
    Image heights = readImageFile(input);
    if (heights.empty()) {
        return fail(input + ": not a readable BMP, TGA or JPEG image");
    }
    swapRedBlue(heights);
    const Image normals = makeNormalMap(heights, strength);
    if (normals.empty()) {
        return fail(input + ": not enough memory for the normal map");
    }
    if (!writeBmp(normals, output)) {
        return fail(output + ": cannot write the file");
    }
    return 0;
}
