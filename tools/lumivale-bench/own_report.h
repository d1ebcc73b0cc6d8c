#pragma once
// The own-model section's goals, table and JSON, all from the same figures.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/own_figures.h"

// The fitted load of 100 000 faces at most 0.5 x assimp's import of the same file (medians);
// per phase drawn, the fitted frame at most 1.05 x the frame of the same file in its own units,
// and the untextured frame at most 1.05 x the textured one: the fit and the flat textures add
// nothing per frame beyond the run's noise.
std::vector<Goal> ownGoals(const OwnFigures& figures);
std::string ownTable(const OwnFigures& figures);
std::string ownJson(const OwnFigures& figures);
