#pragma once
// The shader twin's frame beside the fixed-function frame, for every per-pixel phase of both
// views, and the goals that hold the twin to being faster.

#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/frame_figures.h"

class ToolSession;

// Modes 2 to 5 of both views, the two renderers' frames taken in turn so that both see the same
// load on the machine, and in the phases of one fixed pass also the twin's pass and its floor's
// after each twin frame. False when the twin or the floor cannot be built here.
bool measureTwinFrames(ToolSession& session, const FrameRun& run,
                       std::vector<TwinPhaseFigures>& figures);

// Per phase, twin frame / fixed frame: never slower than fixed, and at most 0.35 of it for the
// model's multi-pass mode 5; per one-pass phase also twin pass / floor pass, at most 1.1.
void appendTwinGoals(const std::vector<TwinPhaseFigures>& figures, std::vector<Goal>& goals);
