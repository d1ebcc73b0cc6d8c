#include "tools/lumivale-bench/bench_options.h"

#include <algorithm>
#include <vector>

#include "tools/lumivale-render/number_parsing.h"

const char* const benchSynopsis =
    "usage: lumivale-bench [frames] [--data DIR] [--model FILE] [--globe-texture FILE]\n"
    "                      [--height-map FILE] [--frames N] [--warmup N] [--repeat N]\n"
    "                      [--quick] [--json FILE]\n"
    "       lumivale-bench images [--runs N] [--quick] [--json FILE]\n"
    "       lumivale-bench model [--data DIR] [--model FILE] [--repeat N] [--quick]\n"
    "                      [--json FILE]\n"
    "       lumivale-bench startup [--program FILE] [--data DIR] [--launches N] [--outside]\n"
    "                      [--quick] [--json FILE]\n"
    "       lumivale-bench --help\n";

namespace {

const char* const benchDetails =
    "\n"
    "Times the demo's own code on a headless llvmpipe context and holds each figure against a\n"
    "yardstick taken in the same run. Every section prints a table on standard output that\n"
    "ends with its goals (ratios within the run, each with its limit), and a progress line on\n"
    "standard error: rewritten in place on a terminal, one plain line per step otherwise.\n"
    "\n"
    "frames (the default): every phase of both views at 800x600 against its display-list\n"
    "replay and a one-pass fill, the shader twin's frame beside the fixed frame for every\n"
    "phase of modes 2 to 5 (a twin goal each), the start-up loads against plain libjpeg\n"
    "decodes, the normal-map regeneration, the model load against assimp, and the globe\n"
    "texture's mipmapped upload, the regeneration and the scene construction against the\n"
    "decodes and level-0 texture stores they cannot do without.\n"
    "  --data DIR     the asset folder (default: ./data when it holds init.txt or font.bmp,\n"
    "                 else the data/ beside the program)\n"
    "  --model FILE.3ds      a 3DS model in place of the folder's (its textures beside it)\n"
    "  --globe-texture FILE  the globe's picture in place of the folder's (BMP, TGA, JPEG)\n"
    "  --height-map FILE     the globe's height map in place of the folder's (BMP, TGA, JPEG)\n"
    "  --frames N     timed frames per phase (default: 60)\n"
    "  --warmup N     untimed frames before them (default: 10)\n"
    "  --repeat N     timed runs of each load (default: 7)\n"
    "  --quick        a short run for CI: 5 frames, 2 warm-up, 2 runs per load\n"
    "\n"
    "images: writes a 2048x1024 height map as grey and colour JPEG, 24-bit BMP and 24-bit TGA\n"
    "into a temporary folder and times, in rounds that interleave them, the plain libjpeg\n"
    "decode, readJpeg, makeNormalMap, Texture::loadNormalMap (mipmapped), the upload alone,\n"
    "readBmp, readTga and stb_image's decodes of the same files: median, fastest, slowest.\n"
    "  --runs N       rounds timed after one warm-up round (default: 15)\n"
    "  --quick        2 rounds\n"
    "\n"
    "model: the load (reader, smooth normals, tangent frames) of writer-made 3DS grids of\n"
    "25 000, 50 000, 100 000 and 200 000 faces, whose time per face shows whether loading\n"
    "stays linear, and of the default model with its textures; the best load counts.\n"
    "  --data DIR     the asset folder of the default model (as for frames)\n"
    "  --model FILE   the default model (default: 024model/model.3ds in the asset folder;\n"
    "                 without either, that row is skipped)\n"
    "  --repeat N     loads per figure (default: 5)\n"
    "  --quick        1 load per figure\n"
    "\n"
    "startup: the demo launched again and again, each time in a new process in a fresh working\n"
    "folder whose data/ is the asset folder, with dialogs off (a window) and\n"
    "LUMIVALE_TIMESTAMPS=1, on DISPLAY or, without one, on an Xvfb of its own; each launch is\n"
    "ended once its first frame is drawn. Median times after the launch of the GL context, the\n"
    "capability probe, the start screen, the scene and the first drawn frame.\n"
    "  --program FILE  the program launched (default: the lumivale beside this tool)\n"
    "  --data DIR     the asset folder (as for frames)\n"
    "  --launches N   timed launches after one untimed (default: 15)\n"
    "  --outside      also time the start screen and the first frame by the window's picture,\n"
    "                 read back from the X server; times builds that print no timestamps too\n"
    "  --quick        3 launches\n"
    "\n"
    "Every section:\n"
    "  --json FILE    the same figures and goals for machines as well. The file is created\n"
    "                 before the run starts: one that cannot be written ends the tool at once\n"
    "                 with status 1, and a run that fails leaves no file behind.\n"
    "  --help         this text\n"
    "\n"
    "Exit status: 0 done (goals met or not), 1 the figures could not be taken or the JSON\n"
    "file cannot be written, 2 bad command line.\n";

struct SectionName {
    const char* name;
    BenchSection section;
    std::vector<std::string> valueOptions;  // options that take a value
};

const SectionName sections[] = {
    {"frames",
     BenchSection::Frames,
     {"--data", "--model", "--globe-texture", "--height-map", "--frames", "--warmup", "--repeat",
      "--json"}},
    {"images", BenchSection::Images, {"--runs", "--json"}},
    {"model", BenchSection::Model, {"--data", "--model", "--repeat", "--json"}},
    {"startup", BenchSection::Startup, {"--data", "--program", "--launches", "--json"}},
};

bool parseCount(const std::string& option, const std::string& text, int low, int& value,
                std::string& error) {
    if (!parseWholeInt(text, value) || value < low || value > 100000) {
        error = option + " takes a whole number from " + std::to_string(low) + " to 100000, not '" +
                text + "'";
        return false;
    }
    return true;
}

bool takesValue(const SectionName& section, const std::string& option) {
    return std::find(section.valueOptions.begin(), section.valueOptions.end(), option) !=
           section.valueOptions.end();
}

// The error for an option the section does not take: another section's, or nobody's.
std::string refusal(const SectionName& section, const std::string& option) {
    for (const SectionName& other : sections) {
        if (takesValue(other, option)) {
            return option + " is not an option of 'lumivale-bench " + section.name +
                   "' (see --help)";
        }
    }
    return "unknown option '" + option + "' (see --help)";
}

}  // namespace

std::string benchUsage() {
    return std::string(benchSynopsis) + benchDetails;
}

bool parseBenchOptions(int argc, const char* const* argv, BenchOptions& options,
                       std::string& error) {
    int first = 1;
    const SectionName* section = &sections[0];
    if (argc > 1 && argv[1][0] != '-') {
        const std::string name = argv[1];
        section = nullptr;
        for (const SectionName& candidate : sections) {
            if (name == candidate.name) {
                section = &candidate;
            }
        }
        if (section == nullptr) {
            error = "unknown section '" + name + "' (frames, images, model or startup; see --help)";
            return false;
        }
        first = 2;
    }
    options.section = section->section;
    int frames = -1;
    int warmup = -1;
    int repeat = -1;
    int runs = -1;
    int launches = -1;
    for (int i = first; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        if (option == "--quick") {
            options.quick = true;
            continue;
        }
        if (option == "--outside" && section->section == BenchSection::Startup) {
            options.outside = true;
            continue;
        }
        if (!takesValue(*section, option)) {
            error = refusal(*section, option);
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--data") {
            options.dataFolder = value;
        } else if (option == "--json") {
            options.jsonFile = value;
        } else if (option == "--model") {
            options.modelFile = value;
        } else if (option == "--globe-texture") {
            options.globeTexture = value;
        } else if (option == "--height-map") {
            options.globeHeightMap = value;
        } else if (option == "--frames") {
            if (!parseCount(option, value, 1, frames, error)) {
                return false;
            }
        } else if (option == "--warmup") {
            if (!parseCount(option, value, 0, warmup, error)) {
                return false;
            }
        } else if (option == "--program") {
            options.program = value;
        } else if (option == "--launches") {
            if (!parseCount(option, value, 1, launches, error)) {
                return false;
            }
        } else if (option == "--runs") {
            if (!parseCount(option, value, 1, runs, error)) {
                return false;
            }
        } else if (!parseCount(option, value, 1, repeat, error)) {
            return false;
        }
    }
    if (options.section == BenchSection::Model) {
        options.repeat = 5;
    }
    if (options.quick) {
        options.frames = 5;
        options.warmup = 2;
        options.repeat = options.section == BenchSection::Model ? 1 : 2;
        options.runs = 2;
        options.launches = 3;
    }
    options.frames = frames >= 0 ? frames : options.frames;
    options.warmup = warmup >= 0 ? warmup : options.warmup;
    options.repeat = repeat >= 0 ? repeat : options.repeat;
    options.runs = runs >= 0 ? runs : options.runs;
    options.launches = launches >= 0 ? launches : options.launches;
    return true;
}
