#pragma once
// Reading the start-up settings and the language from data/init.txt.

#include <cstdio>
#include <string>

#include "platform/settings.h"

// Reads data/init.txt into settings and language; true when the full-screen question must be
// asked.
bool readSettings(Settings& settings, Language& language);
// The same for another file: the init.txt of the chosen asset folder.
bool readSettingsFile(const char* path, Settings& settings, Language& language);
// Reads one line and splits it into key and value; false at end of file.
bool readSettingsLine(std::FILE* file, std::string& key, std::string& value);
