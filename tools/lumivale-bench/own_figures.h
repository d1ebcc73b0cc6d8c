#pragma once
// Own-model figures: what a model of the user's own costs, as a --model is drawn. Its load with
// the fit (reader, fit, normals, the flat normal map's textures and frames, axes, tangent
// frames) against the same load as read and against assimp's import of the same file, at
// 100 000 faces; and its frames, fitted against kept in its own units and untextured against
// textured, which must cost the same.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/progress_line.h"

struct OwnPhaseFrames {
    int mode = 0;
    int phase = 0;
    Summary fitted;      // textured, fitted onto the built-in model's box
    Summary ownUnits;    // the same file kept in its own units (--fit off)
    Summary untextured;  // the same geometry without a texture, fitted
};

struct OwnFigures {
    int frames = 0;
    int warmup = 0;
    int repeat = 0;
    bool quick = false;
    int loadFaces = 0;
    Summary fittedLoad;  // Model3ds as the demo loads a --model
    Summary asReadLoad;  // the same without the fit
    Summary assimpImport;
    std::string assimpError;
    int frameFaces = 0;
    std::vector<OwnPhaseFrames> phases;
};

struct OwnRun {
    std::string dataFolder;  // for the scene around the models (font, globe)
    int frames = 60;
    int warmup = 10;
    int repeat = 7;
};

// Writes the models into a temporary folder, loads and draws them on a headless context;
// false with the reason when it cannot.
bool measureOwnModels(const OwnRun& run, OwnFigures& figures, const Progress& progress,
                      std::string& error);
