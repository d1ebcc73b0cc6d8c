#pragma once
// Load figures: the start-up and its loads, the JPEG decodes they stand on, the mode-2
// strength step, and the model load against assimp.

#include <string>

#include "tools/lumivale-bench/bench_figures.h"

class ToolSession;

// Fills figures.loads; false with the reason when a load the demo needs fails here.
bool measureLoads(ToolSession& session, int repeat, BenchFigures& figures, std::string& error);
