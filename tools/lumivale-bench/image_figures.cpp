// lumivale-image-bench: figures for the image readers, the normal-map conversion and the
// whole normal-map load, each measured in the same run against a reference on the same files:
//   makeNormalMap of a 2048 x 1024 height map   against the plain libjpeg decode of that map
//   Texture::loadNormalMap (read to upload)     against the same decode
//   readBmp and readTga                          against stb_image on the same files

#include <GL/gl.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/gl_caps.h"
#include "image/image.h"
#include "image/normal_map.h"
#include "image/texture.h"
#include "platform/headless_platform.h"
#include "tools/lumivale-bench/image_files.h"

namespace {
struct Measure {
    const char* name;
    std::function<void()> run;
    std::vector<double> milliseconds = {};
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printUsage(std::FILE* out) {
    std::fputs(
        "usage: lumivale-image-bench [--runs N]\n"
        "\n"
        "Writes a 2048 x 1024 height map as grey and colour JPEG, 24-bit BMP and 24-bit TGA into\n"
        "a temporary folder and times, in rounds that interleave them:\n"
        "  the plain libjpeg decode, readJpeg, makeNormalMap, Texture::loadNormalMap (on a\n"
        "  headless llvmpipe context, mipmapped), readBmp, readTga and stb_image's decodes.\n"
        "Prints the median, fastest and slowest time of each and the ratios that matter.\n"
        "\n"
        "  --runs N   rounds to time after one warm-up round (default 15)\n"
        "  --help     show this text\n",
        out);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "lumivale-image-bench: %s\n", message.c_str());
    return 1;
}

// Keeps the compiler from dropping work whose result nobody reads.
volatile size_t sink = 0;
}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1) {
                return fail("--runs needs a positive count");
            }
        } else {
            printUsage(stderr);
            return fail(std::string("unknown argument ") + argv[i]);
        }
    }

    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("lumivale-image-bench-" + std::to_string(getpid())))
                                   .string();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return fail(folder + ": cannot create the folder: " + error.message());
    }
    struct RemoveFolder {
        std::string path;
        ~RemoveFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeFolder{folder};

    BenchFiles files;
    if (!writeBenchFiles(folder, files)) {
        return 1;
    }
    HeadlessPlatform headless;
    setPlatform(&headless);
    if (!headless.openContext(64, 64) || !queryGlCaps()) {
        return fail("no headless OpenGL context: " + headless.lastError);
    }

    const Image greyMap = readJpeg(files.greyJpeg);
    const Image colourMap = readJpeg(files.colourJpeg);
    if (greyMap.empty() || colourMap.empty()) {
        return fail("the height maps just written do not read back");
    }
    const Image normalMap = makeNormalMap(greyMap, 1.0f);
    std::vector<uint8_t> decoded;
    Texture texture;
    auto stbLoad = [](const std::string& file) {
        int w = 0, h = 0, n = 0;
        stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &n, 0);
        sink = sink + size_t(w) * size_t(h) * size_t(n) + (pixels ? pixels[0] : 0);
        stbi_image_free(pixels);
    };
    std::vector<Measure> measures = {
        {"libjpeg decode, grey", [&] { sink = sink + decodeJpegPlain(files.greyJpeg, decoded); }},
        {"readJpeg, grey", [&] { sink = sink + readJpeg(files.greyJpeg).pixels.size(); }},
        {"makeNormalMap, grey", [&] { sink = sink + makeNormalMap(greyMap, 1.0f).pixels[7]; }},
        {"loadNormalMap, grey",
         [&] {
             texture.loadNormalMap(files.greyJpeg, true, TextureFilter::MipmapLinear, false, 1.0f,
                                   "", true);
             glFinish();
         }},
        {"upload with mipmaps",
         [&] {
             texture.image = normalMap;
             texture.upload(true, TextureFilter::MipmapLinear, false);
             texture.image.release();
             glFinish();
         }},
        {"libjpeg decode, colour",
         [&] { sink = sink + decodeJpegPlain(files.colourJpeg, decoded); }},
        {"makeNormalMap, colour", [&] { sink = sink + makeNormalMap(colourMap, 1.0f).pixels[7]; }},
        {"loadNormalMap, colour",
         [&] {
             texture.loadNormalMap(files.colourJpeg, true, TextureFilter::MipmapLinear, false, 1.0f,
                                   "", true);
             glFinish();
         }},
        {"readBmp, 24-bit", [&] { sink = sink + readBmp(files.bmp).pixels.size(); }},
        {"stb_image, same BMP", [&] { stbLoad(files.bmp); }},
        {"readTga, 24-bit", [&] { sink = sink + readTga(files.tga).pixels.size(); }},
        {"stb_image, same TGA", [&] { stbLoad(files.tga); }},
    };
    for (int round = 0; round <= runs; ++round) {
        for (Measure& measure : measures) {
            const auto start = std::chrono::steady_clock::now();
            measure.run();
            const auto end = std::chrono::steady_clock::now();
            if (round > 0) {  // round 0 warms caches, the file system and llvmpipe up
                measure.milliseconds.push_back(
                    std::chrono::duration<double, std::milli>(end - start).count());
            }
        }
    }
    if (texture.textureName == 0) {
        return fail("loadNormalMap failed");
    }

    std::printf("2048 x 1024, %d rounds after one warm-up round; milliseconds\n", runs);
    std::printf("%-26s %9s %9s %9s\n", "", "median", "fastest", "slowest");
    for (const Measure& measure : measures) {
        const auto [low, high] =
            std::minmax_element(measure.milliseconds.begin(), measure.milliseconds.end());
        std::printf("%-26s %9.2f %9.2f %9.2f\n", measure.name, median(measure.milliseconds), *low,
                    *high);
    }
    auto medianOf = [&](const char* name) {
        for (const Measure& measure : measures) {
            if (std::strcmp(measure.name, name) == 0) {
                return median(measure.milliseconds);
            }
        }
        return 0.0;
    };
    struct Ratio {
        const char* measured;
        const char* reference;
        double target;
    };
    const Ratio ratios[] = {
        {"makeNormalMap, grey", "libjpeg decode, grey", 1.0},
        {"makeNormalMap, colour", "libjpeg decode, colour", 1.0},
        {"loadNormalMap, grey", "libjpeg decode, grey", 2.5},
        {"loadNormalMap, colour", "libjpeg decode, colour", 2.5},
        {"readBmp, 24-bit", "stb_image, same BMP", 1.0},
        {"readTga, 24-bit", "stb_image, same TGA", 1.0},
    };
    std::printf("\nratios of medians (target)\n");
    for (const Ratio& r : ratios) {
        std::printf("  %-22s / %-23s %5.2f  (at most %.1f)\n", r.measured, r.reference,
                    medianOf(r.measured) / medianOf(r.reference), r.target);
    }
    headless.closeContext();
    setPlatform(nullptr);
    return 0;
}
