#pragma once
// The command line of lumivale-bench.

#include <string>

struct BenchOptions {
    std::string dataFolder;  // empty: ./data, else the data/ beside the program
    int frames = 60;         // timed frames (and replays) per phase
    int warmup = 10;         // untimed frames before them
    int repeat = 7;          // timed runs of each load
    bool quick = false;
    std::string jsonFile;  // empty: no JSON
    bool help = false;
};

// --quick sets short runs first; an explicit --frames, --warmup or --repeat still wins.
bool parseBenchOptions(int argc, const char* const* argv, BenchOptions& options,
                       std::string& error);

extern const char* const benchUsage;
