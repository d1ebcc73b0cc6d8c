#pragma once
// The bench's two outputs: a table for people and a JSON document for machines, both from the
// same figures and goals.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"

class JsonWriter;

std::string benchTable(const BenchFigures& figures);
std::string benchJson(const BenchFigures& figures);

// The pieces every section's report shares: printf into a string (one line, up to 511
// bytes), and the "goals" member, one object with name, ratio, limit and met per goal.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
void writeGoals(JsonWriter& json, const std::vector<Goal>& goals);
