#pragma once
// What the fixes cost: every phase's fixed-function frame with both fixes beside the frame
// without them, the globe's normal map built with renormalised levels beside the build with
// averaged ones, and the difference view's frame with its live figures beside the frame
// without them.

#include <string>
#include <vector>

#include "tools/common/json_output.h"
#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/frame_figures.h"
#include "tools/lumivale-bench/progress_line.h"

class ToolSession;

struct FixesPhaseFigures {
    bool showModel = false;
    int mode = 0;
    int phase = 0;
    Summary without;  // the fixed frame, no fix
    Summary with;     // the fixed frame, cube map and renormalised levels
};

struct FixesFigures {
    std::vector<FixesPhaseFigures> phases;
    Summary buildAveraged;      // the globe's normal map from its height map, averaged levels
    Summary buildRenormalised;  // the same with renormalised levels
    // The difference view over its per-pixel phases: the mean frame, with the live figures
    // and without them.
    double differenceWithFigures = 0.0;
    double differenceWithout = 0.0;
};

// False when the cube map or the twin is not available here.
bool measureFixes(ToolSession& session, const FrameRun& run, int repeat, FixesFigures& figures,
                  const Progress& progress);

// "fixes" goals: each phase's frame with both fixes at most 1.3 x without, the build with
// renormalised levels at most 1.1 x without; and the difference view with its figures at most
// 1.1 x without.
void appendFixesGoals(const FixesFigures& figures, std::vector<Goal>& goals);

// The figures for people and for machines.
std::string fixesTable(const FixesFigures& figures);
JsonDocument fixesJson(const FixesFigures& figures);
