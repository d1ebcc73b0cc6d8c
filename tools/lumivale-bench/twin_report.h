#pragma once
// The shader twin's part of the frames section's table and JSON.

#include <string>
#include <vector>

#include "tools/lumivale-bench/twin_phase_figures.h"

class JsonWriter;

std::string twinTable(const std::vector<TwinPhaseFigures>& figures);
// The "twin" member: one object per phase with its medians.
void writeTwinFigures(JsonWriter& json, const std::vector<TwinPhaseFigures>& figures);
