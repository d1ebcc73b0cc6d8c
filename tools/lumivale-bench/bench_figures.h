#pragma once
// The figures one bench run takes, as plain records (seconds throughout), and the goals they
// are held against. Every goal is a ratio of two figures of the same run.

#include <functional>
#include <string>
#include <vector>

#include "tools/common/json_output.h"
#include "tools/lumivale-bench/statistics.h"
#include "tools/lumivale-bench/twin_phase_figures.h"

struct PhaseFigures {
    bool showModel = false;
    int mode = 0;
    int phase = 0;
    long passes = 0;  // geometry sent by the recipe in one frame
    Summary frame;    // the demo's frame: renderFrame and the swap
    Summary replay;   // the same frame's drawing from one display list
};

struct ViewFill {
    bool showModel = false;
    // One untextured pass of the view's geometry (mode 1, phase 3: one plain lit draw, no
    // texture), replayed like the phases; passes in fill units are replay / fill.
    Summary fill;
};

struct NamedTiming {
    std::string name;
    Summary time;
};

struct LoadFigures {
    Summary startup;                     // new Scene() to the end of the first frame
    Summary construction;                // new Scene() alone: checks, loads, start screen
    Summary firstFrame;                  // the first frame after it
    std::vector<NamedTiming> loads;      // the start-up's loads one by one
    std::vector<NamedTiming> jpegFiles;  // plain libjpeg decodes of every JPEG in data/
    double jpegDecodeSum = 0.0;          // the sum of their medians
    Summary strengthStepFrame;           // a mode-2 frame with M (or N) held
    Summary regeneration;                // the normal map made again at a new strength, as a
                                         // strength step makes it (the height map kept)
    Summary heightMapRead;               // a load's first step: the height map's decode
    Summary conversion;                  // its second: makeNormalMap on the decoded height map
    Summary upload;                      // its last: fitting the map and the GL upload
    Summary heightMapDecode;             // plain decode of the globe's height map
    Summary modelGeometry;               // reader, normals, axes, tangent frames; no textures
    Summary assimpImport;                // assimp with smooth normals and tangents
    unsigned assimpVertices = 0;
    std::string assimpError;
};

struct Goal {
    std::string name;
    double ratio = 0.0;
    double limit = 0.0;
    bool met() const { return ratio <= limit; }
};

struct BenchFigures {
    std::string renderer;
    int width = 800;
    int height = 600;
    int frames = 0;
    int warmup = 0;
    int repeat = 0;
    bool quick = false;
    std::vector<PhaseFigures> phases;
    std::vector<ViewFill> fills;
    LoadFigures loads;
    std::vector<TwinPhaseFigures> twinPhases;  // shader twin hook: see twin_figures.h
    std::vector<Goal> uploadGoals;  // measured apart (upload_goals.h), listed with the rest
    // The fixes' costs and fidelity (fixes_figures.h, fidelity_figures.h), measured apart:
    // their table, their JSON member and their goals, listed with the rest.
    std::string fixesTable;
    JsonDocument fixesJson;
    std::vector<Goal> fixesGoals;
};

// The goals: each phase's frame against its replay (one goal per phase), the model geometry
// against assimp, the twin's goals, then the upload goals as measured (the regeneration among
// them).
std::vector<Goal> benchGoals(const BenchFigures& figures);

// "globe" or "model", as the tables, the JSON and the goals name the views.
std::string viewName(bool showModel);
// A phase as the goals and the progress name it: "model 5.1".
std::string phaseLabel(bool showModel, int mode, int phase);

// Runs work once untimed, then `runs` times timed.
Summary timeRuns(int runs, const std::function<void()>& work);
double secondsNow();
