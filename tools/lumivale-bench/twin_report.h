#pragma once
// The shader twin's part of the frames section's table and JSON.

#include <string>
#include <vector>

#include "tools/common/json_output.h"
#include "tools/lumivale-bench/twin_phase_figures.h"

std::string twinTable(const std::vector<TwinPhaseFigures>& figures);
// The "twin" member: one object per phase with its medians.
JsonDocument twinJson(const std::vector<TwinPhaseFigures>& figures);
