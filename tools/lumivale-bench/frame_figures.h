#pragma once
// Frame figures: every phase of both views on the session's scene.

#include <string>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/progress_line.h"

class ToolSession;
struct DemoState;

struct FrameRun {
    int frames = 60;
    int warmup = 10;
};

// The start-up state with the view, mode and phase a measurement starts from.
void startPhase(DemoState& demoState, bool showModel, int mode, int phase);

// Seconds one frame of the session takes: renderFrame and the swap.
double timedFrame(ToolSession& session);

// Fills figures.phases and figures.fills. The demo state is the start-up state with the view,
// mode and phase of each step; no key is held.
void measureFrames(ToolSession& session, const FrameRun& run, BenchFigures& figures,
                   const Progress& progress);
