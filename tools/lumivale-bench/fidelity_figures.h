#pragma once
// How close each fix brings the fixed-function recipes to the shader twin: for every per-pixel
// phase of both views, the difference view's figures (scene/twin/difference_figures.h) with no
// fix, with the cube map and with both fixes. The pictures are the demo's start-up state of
// each phase at the session's size; they do not depend on the machine's speed, so the figures
// are the same in every run.

#include <string>
#include <vector>

#include "scene/fixes/fix_choice.h"
#include "scene/twin/difference_figures.h"
#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/progress_line.h"

class ToolSession;

struct FidelityFigures {
    bool showModel = false;
    int mode = 0;
    int phase = 0;
    DifferenceFigures none;
    DifferenceFigures cube;
    DifferenceFigures both;
};

constexpr FixChoice everyFixChoice[] = {FixChoice::None, FixChoice::CubeMap,
                                        FixChoice::CubeMapAndLevels};

// One phase with one fix in the difference view, its start-up state: the figures its line
// shows. False when the twin or the cube map is not available here.
bool measurePhaseFidelity(ToolSession& session, bool showModel, int mode, int phase, FixChoice fix,
                          DifferenceFigures& figures);

// Every phase the twin draws, both views, each fix. False (with the reason) as above.
bool measureFidelity(ToolSession& session, std::vector<FidelityFigures>& figures,
                     const Progress& progress, std::string& error);

// The fidelity goals: globe 2.3 with the cube map, every phase with both fixes against none,
// model 2.3 with both.
void appendFidelityGoals(const std::vector<FidelityFigures>& figures, std::vector<Goal>& goals);
