#pragma once
// The startup section's table and JSON.

#include <string>

#include "tools/lumivale-bench/startup_figures.h"

std::string startupTable(const StartupFigures& figures);
std::string startupJson(const StartupFigures& figures);
