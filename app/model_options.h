#pragma once
// The options of a model of the user's own, alike in the demo and the tools: --model FILE.3ds,
// --fit on|off (fitted onto the built-in model's box, or in the file's own units) and --up z|y
// (the file's up axis). --fit and --up act on a --model only: the built-in model is never
// fitted or turned.

#include <string>

#include "app/cli/command_line_reader.h"
#include "scene/scene_context.h"

// Declares the three options, filling assets.model and assets.modelPlacement.
void declareModelOptions(CommandLineReader& line, AssetOverrides& assets);

// The values of --fit (on or off) and --up (z or y), in any case; false with the reason
// otherwise.
bool parseFitOption(const std::string& value, ModelFit& fit, std::string& error);
bool parseUpOption(const std::string& value, UpAxis& up, std::string& error);
