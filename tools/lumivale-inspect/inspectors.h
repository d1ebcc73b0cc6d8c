#pragma once
// One inspector per kind of file. Each prints its JSON to standard output and returns the exit
// status; errors go to standard error and name the file. Adding a kind means adding a file
// with its inspector and one line in the table of main.cpp.

#include <string>

#include "tools/common/json_output.h"

struct InspectOptions {
    std::string file;
    std::string rawOutput;  // --raw OUT; empty when not asked for
};

// A short name for errors ("image"), whether the file is of this kind (by its name), and the
// inspection itself.
struct Inspector {
    const char* kind;
    bool (*accepts)(const std::string& file);
    int (*inspect)(const InspectOptions& options);
};

bool isImageFile(const std::string& file);
int inspectImage(const InspectOptions& options);

bool isSettingsFile(const std::string& file);
int inspectSettings(const InspectOptions& options);

bool isModelFile(const std::string& file);
int inspectModel(const InspectOptions& options);

// Shared by the inspectors: the lower-cased text after the last '.', and the document on
// standard output.
std::string lowerExtension(const std::string& file);
void printJson(const JsonDocument& document);
// Prints "lumivale-inspect: FILE: problem" to standard error and returns 1.
int inspectError(const std::string& file, const std::string& problem);
