#pragma once
// The memory section's goals, table and JSON, all from the same figures.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/memory_figures.h"

// One goal a case with the picture: its peak resident set over the picture's decoded bytes, at
// most 4. A case without a figure makes its goal unmet.
std::vector<Goal> memoryGoals(const MemoryFigures& figures);
std::string memoryTable(const MemoryFigures& figures);
std::string memoryJson(const MemoryFigures& figures);
