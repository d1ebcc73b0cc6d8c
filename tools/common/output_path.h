#pragma once
// An output file is checked before the work that fills it starts, so that a long render or
// conversion never ends with nowhere to put its result.

#include <string>

// True when a file can be created (or replaced) at path: its folder exists and may be written
// to, and path itself is not a folder. Otherwise false with a reason that names the path.
bool checkOutputFile(const std::string& path, std::string& error);
