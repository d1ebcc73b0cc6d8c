#pragma once
// The command line of lumivale-bench: a section (frames, the default; images; model; own;
// memory; startup; fidelity) and its options.

#include <string>

#include "app/cli/command_line_reader.h"
#include "model3ds/model_placement.h"

enum class BenchSection { Frames, Images, Model, Own, Memory, Startup, Fidelity };

struct BenchOptions {
    BenchSection section = BenchSection::Frames;
    std::string dataFolder;      // frames, model, memory; empty: ./data, else the data/ beside it
    int frames = 60;             // frames: timed frames (and replays) per phase
    int warmup = 10;             // frames: untimed frames before them
    int repeat = 7;              // frames: timed runs of each load; model: loads per figure (5)
    int runs = 15;               // images: timed rounds after the warm-up round
    std::string modelFile;       // frames, model; empty: 024model/model.3ds in the asset folder
    std::string globeTexture;    // frames, fidelity; empty: the asset folder's
    std::string globeHeightMap;  // frames, fidelity; empty: the asset folder's
    // frames, model, fidelity: how the --model is placed (--fit, --up)
    ModelPlacement modelPlacement = ownModelPlacement;
    std::string program;   // startup: the program launched; empty: the lumivale beside it
    int launches = 15;     // startup: timed launches after one untimed
    bool outside = false;  // startup: also watch the window's picture
    bool quick = false;
    std::string jsonFile;       // empty: no JSON
    std::string markdownFile;   // fidelity: the table as Markdown too; empty: none
    bool failOnMissed = false;  // a missed goal ends the run with status 1
    CommandLineRequest request = CommandLineRequest::Run;
};

// --quick sets short runs first; an explicit --frames, --warmup, --repeat, --runs or --launches
// still wins.
// An option of another section is refused like an unknown one.
bool parseBenchOptions(int argc, const char* const* argv, BenchOptions& options,
                       std::string& error);

// The synopsis alone, for a usage error; the whole help text starts with it.
extern const char* const benchSynopsis;
std::string benchUsage();
