#include "tools/lumivale-bench/bench_options.h"

#include "tools/lumivale-render/number_parsing.h"

const char* const benchUsage =
    "Usage: lumivale-bench [options]\n"
    "Times the demo's own frames and loads on a headless 800x600 context: every phase of both\n"
    "views against its display-list replay and a one-pass fill, the start-up loads against\n"
    "plain libjpeg decodes, the normal-map regeneration, and the model load against assimp.\n"
    "\n"
    "  --data DIR     the asset folder (default: ./data, else the data/ beside the program)\n"
    "  --frames N     timed frames per phase (default: 60)\n"
    "  --warmup N     untimed frames before them (default: 10)\n"
    "  --repeat N     timed runs of each load (default: 7)\n"
    "  --quick        a short run for CI: 5 frames, 2 warm-up, 2 runs per load\n"
    "  --json FILE    the figures for machines as well\n"
    "  --help         this text\n"
    "\n"
    "The table goes to standard output, a progress line to standard error. Exit status: 0 done\n"
    "(goals met or not), 1 the figures could not be taken, 2 bad command line.\n";

namespace {

bool parseCount(const std::string& option, const std::string& text, int low, int& value,
                std::string& error) {
    if (!parseWholeInt(text, value) || value < low || value > 100000) {
        error = option + " takes a whole number from " + std::to_string(low) + " to 100000, not '" +
                text + "'";
        return false;
    }
    return true;
}

}  // namespace

bool parseBenchOptions(int argc, const char* const* argv, BenchOptions& options,
                       std::string& error) {
    int frames = -1;
    int warmup = -1;
    int repeat = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        if (option == "--quick") {
            options.quick = true;
            continue;
        }
        if (option != "--data" && option != "--frames" && option != "--warmup" &&
            option != "--repeat" && option != "--json") {
            error = "unknown option '" + option + "' (see --help)";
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
        } else if (option == "--frames") {
            if (!parseCount(option, value, 1, frames, error)) {
                return false;
            }
        } else if (option == "--warmup") {
            if (!parseCount(option, value, 0, warmup, error)) {
                return false;
            }
        } else if (!parseCount(option, value, 1, repeat, error)) {
            return false;
        }
    }
    if (options.quick) {
        options.frames = 5;
        options.warmup = 2;
        options.repeat = 2;
    }
    options.frames = frames >= 0 ? frames : options.frames;
    options.warmup = warmup >= 0 ? warmup : options.warmup;
    options.repeat = repeat >= 0 ? repeat : options.repeat;
    return true;
}
