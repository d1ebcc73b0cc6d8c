#pragma once
// The images section's goals, table and JSON, all from the same figures.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/image_figures.h"

// Ratios of medians: each conversion and load against the decode of its own file, each reader
// against stb_image on the same file. A timing that is missing makes its goal unmet.
std::vector<Goal> imageGoals(const ImageFigures& figures);
std::string imageTable(const ImageFigures& figures);
std::string imageJson(const ImageFigures& figures);
