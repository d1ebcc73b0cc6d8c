#pragma once
// Frame figures: every phase of both views on the session's scene.

#include <functional>
#include <string>

#include "tools/lumivale-bench/bench_figures.h"

class ToolSession;

struct FrameRun {
    int frames = 60;
    int warmup = 10;
};

// Called before each phase with its place in the run (1-based) and the total.
using Progress = std::function<void(const std::string& what, int index, int total)>;

// Fills figures.phases and figures.fills. The demo state is the start-up state with the view,
// mode and phase of each step; no key is held.
void measureFrames(ToolSession& session, const FrameRun& run, BenchFigures& figures,
                   const Progress& progress);
