// lumivale-model-bench: how long a 3DS model takes to load, from the file to the finished
// model (reading, normals, tangent frames; textures for the default model), for writer-made
// grids of 25 000 to 200 000 faces, whose time per face shows whether loading stays linear,
// and for the demo's default model.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/gl_caps.h"
#include "app/shell_state.h"
#include "model3ds/model3ds.h"
#include "model3ds/reader3ds.h"
#include "model3ds/writer3ds.h"
#include "platform/headless_platform.h"

namespace {

void printUsage(std::FILE* out) {
    std::fputs(
        "usage: lumivale-model-bench [--model FILE] [--repeat N]\n"
        "\n"
        "Prints the load times of writer-made models of 25 000, 50 000, 100 000 and 200 000\n"
        "faces (grids of 25 000 faces per object, smooth normals and tangent frames) and of\n"
        "the default model.\n"
        "\n"
        "  --model FILE  the default model (data/024model/model.3ds, as the demo opens it)\n"
        "  --repeat N    loads per figure, the best one counts (5)\n"
        "  --help        show this text\n",
        out);
}

// A wavy grid of quads in the file's XY plane: 2 * columns * rows faces.
Object3ds grid(const std::string& name, int columns, int rows, float offset) {
    Object3ds object;
    object.name = name;
    object.faceMaterials.push_back({"CLAY", {}});
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) {
            const float u = float(x) / columns, v = float(y) / rows;
            object.vertices.push_back({u * 8 - 4, v * 8 - 4, offset + 0.2f * std::sin(u * 20)});
            object.texCoords.push_back({u, v});
        }
    }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const auto corner = [&](int dx, int dy) {
                return static_cast<uint16_t>((y + dy) * (columns + 1) + x + dx);
            };
            object.faces.push_back({corner(0, 0), corner(1, 0), corner(1, 1)});
            object.faces.push_back({corner(0, 0), corner(1, 1), corner(0, 1)});
        }
    }
    return object;
}

std::string writeGridModel(int objects, const std::string& path) {
    File3ds file;
    Material3ds clay;
    clay.name = "CLAY";
    clay.diffuse = Color24{180, 140, 100};
    file.materials = {clay};
    for (int i = 0; i < objects; ++i) {
        file.objects.push_back(grid("grid" + std::to_string(i), 125, 100, 0.5f * i));
    }
    std::string error;
    return write3dsFile(file, path, error) ? std::string() : error;
}

// The best of `repeat` loads, in milliseconds.
template <typename Load>
double bestMilliseconds(int repeat, Load&& load) {
    double best = 1e300;
    for (int i = 0; i < repeat; ++i) {
        const auto start = std::chrono::steady_clock::now();
        load();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::string defaultModel = "data/024model/model.3ds";
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            printUsage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--model") && i + 1 < argc) {
            defaultModel = argv[++i];
        } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "lumivale-model-bench: unknown argument %s\n", argv[i]);
            printUsage(stderr);
            return 1;
        }
    }

    HeadlessPlatform headless;
    setPlatform(&headless);
    if (!headless.openContext(16, 16) || !queryGlCaps()) {
        std::fprintf(stderr, "lumivale-model-bench: no OpenGL context: %s\n",
                     headless.lastError.c_str());
        return 1;
    }

    char folder[] = "/tmp/lumivale-model-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("lumivale-model-bench: temporary folder");
        return 1;
    }
    std::printf("%-34s %10s %12s %14s\n", "model", "faces", "load ms", "ns per face");
    int status = 0;
    for (int objects : {1, 2, 4, 8}) {
        const std::string path = std::string(folder) + "/grid" + std::to_string(objects) + ".3ds";
        const std::string error = writeGridModel(objects, path);
        if (!error.empty()) {
            std::fprintf(stderr, "lumivale-model-bench: %s\n", error.c_str());
            status = 1;
            break;
        }
        const int faces = objects * 25000;
        const double ms = bestMilliseconds(repeat, [&] {
            const Model3ds model(path, TextureFilter::MipmapLinear, false, false, true);
        });
        std::printf(
            "%-34s %10d %12.2f %14.1f\n",
            ("writer grid, " + std::to_string(objects) + (objects == 1 ? " object" : " objects"))
                .c_str(),
            faces, ms, ms * 1e6 / faces);
        std::remove(path.c_str());
    }
    rmdir(folder);

    if (std::FILE* probe = std::fopen(defaultModel.c_str(), "rb")) {
        std::fclose(probe);
        int faces = 0;
        const double ms = bestMilliseconds(repeat, [&] {
            const Model3ds model(defaultModel, TextureFilter::MipmapLinear, false, false, true);
            faces = 0;
            for (const ModelObject& object : model.objects) {
                faces += object.faceCount;
            }
        });
        std::printf("%-34s %10d %12.2f %14.1f%s\n", "default model (with textures)", faces, ms,
                    faces ? ms * 1e6 / faces : 0.0, loadFailed ? "  (its load failed)" : "");
    } else {
        std::printf("default model %s not found: skipped (run from build/)\n",
                    defaultModel.c_str());
    }
    headless.closeContext();
    setPlatform(nullptr);
    return status;
}
