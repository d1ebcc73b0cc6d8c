#pragma once
// The bench's two outputs: a table for people and a JSON document for machines, both from the
// same figures and goals.

#include <string>
#include <vector>

#include "tools/common/json_output.h"
#include "tools/lumivale-bench/bench_figures.h"

std::string benchTable(const BenchFigures& figures);
std::string benchJson(const BenchFigures& figures);

// The pieces every section's report shares: printf into a string (one line, up to 511
// bytes), and the "goals" member, one object with name, ratio, limit and met per goal.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
JsonDocument goalsJson(const std::vector<Goal>& goals);
// The table's goal rows, one per goal: name (in a column of nameWidth), ratio, limit, met.
std::string goalRows(const std::vector<Goal>& goals, int nameWidth);
// The members every section's document starts with: the tool and the section's name.
JsonDocument sectionJson(const char* section);

// How many of the goals are met, and the line that ends every section's output:
// "N of M goals met".
int goalsMet(const std::vector<Goal>& goals);
std::string goalTally(const std::vector<Goal>& goals);
