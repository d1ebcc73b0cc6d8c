#pragma once
// Where the demo and the tools find their assets, so that a program started from any folder
// runs on the data its build made.

#include <string>

// The folder asked for, as given (empty with the reason when it is missing or not a folder:
// "the data folder X does not exist", "the data folder X is not a folder"); without a
// request, "data" when ./data holds init.txt or font.bmp, else the data/ folder beside this
// program as an absolute path; empty with the reason when neither is there.
std::string findDataFolder(const std::string& requested, std::string& error);
