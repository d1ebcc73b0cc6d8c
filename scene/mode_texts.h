#pragma once
// The two lines that name what is on screen: the mode line (row 1) and the phase line (row 2),
// in the current language.

#include <string>

#include "platform/settings.h"
#include "scene/demo_state.h"

std::string modeHeaderText(Language language, const DemoState& state);
// twoPass: mode 3 phase 5 drawn in its two-pass form, which the phase line says.
std::string modePhaseText(Language language, const DemoState& state, bool twoPass);

// Whether a phase replaces its phase line with the parameter line, and whether that line
// carries the ambient term.
bool hasParameterLine(const DemoState& state);
bool parameterLineHasAmbient(const DemoState& state);
