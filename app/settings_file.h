#pragma once
// Reading the start-up settings and the language from a settings file (init.txt of the asset
// folder).

#include <cstdio>
#include <string>

#include "platform/settings.h"

// Reads the file into settings and language; true when the full-screen question must be asked.
bool readSettingsFile(const char* path, Settings& settings, Language& language);
// Reads one line and splits it into key and value; false at end of file.
bool readSettingsLine(std::FILE* file, std::string& key, std::string& value);
