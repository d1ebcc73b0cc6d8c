#pragma once
// The model section's goal, table and JSON, all from the same figures.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/model_figures.h"

// Loading stays linear: the time per face of the largest grid against that of the smallest,
// best loads, at most 1.5. Missing grids make the goal unmet.
std::vector<Goal> modelGoals(const ModelFigures& figures);
std::string modelTable(const ModelFigures& figures);
std::string modelJson(const ModelFigures& figures);
