#pragma once
// The bench's two outputs: a table for people and a JSON document for machines, both from the
// same figures and goals.

#include <string>

#include "tools/lumivale-bench/bench_figures.h"

std::string benchTable(const BenchFigures& figures);
std::string benchJson(const BenchFigures& figures);
