#pragma once
// The status lines' texts of the current mode and phase, composed from the phase table.

#include <string>

#include "platform/settings.h"
#include "scene/demo_state.h"
#include "scene/phase_table.h"

// The line with its figure (formatted as the status lines show it) in the language.
std::string lineText(Language language, const LineText& line, const DemoState& state);
// Row 1: the mode line.
std::string headerLine(Language language, const DemoState& state);
// Row 2: the phase line of the form drawn; empty in the phases with a parameter line.
std::string phaseLine(Language language, const DemoState& state, const Recipe& recipe);
bool hasParameterLine(const DemoState& state);
