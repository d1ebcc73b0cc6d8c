#pragma once
// The fidelity figures for people (the bench's table, and the Markdown of docs/fidelity.md)
// and for machines (the JSON).

#include <string>
#include <vector>

#include "tools/common/json_output.h"
#include "tools/lumivale-bench/fidelity_figures.h"

// A row per phase: mean and max with no fix, the cube map, both fixes.
std::string fidelityTable(const std::vector<FidelityFigures>& figures);
// The same as one Markdown table, with what the figures are and the fidelity goals below it.
std::string fidelityMarkdown(const std::vector<FidelityFigures>& figures, int width, int height);
// An array of {view, mode, phase, none, cube, both}, each fix {mean, max, pixels}.
JsonDocument fidelityJson(const std::vector<FidelityFigures>& figures);
