#pragma once
// Model figures: how long a 3DS model takes to load, from the file to the finished model
// (reading, normals, tangent frames; textures for the default model), for writer-made grids of
// 25 000 to 200 000 faces, whose time per face shows whether loading stays linear, and for the
// demo's default model.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/progress_line.h"

struct ModelLoad {
    std::string name;
    int faces = 0;
    Summary time;  // of every load; the best one (minimum) is the figure
    bool loadFailed = false;
};

struct ModelFigures {
    int repeat = 0;
    bool quick = false;
    std::vector<ModelLoad> grids;  // 1, 2, 4 and 8 objects of 25 000 faces
    std::string defaultModelFile;
    bool hasDefaultModel = false;  // false: not found, and skipped
    ModelLoad defaultModel;
};

struct ModelRun {
    int repeat = 5;
    std::string defaultModelFile;  // empty or missing: that row is skipped
};

// Opens a headless context, writes the grids into a temporary folder and loads every model
// `repeat` times; false with the reason when it cannot.
bool measureModels(const ModelRun& run, ModelFigures& figures, const Progress& progress,
                   std::string& error);
