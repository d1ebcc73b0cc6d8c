#pragma once
// The conventions every tool's command line keeps: `--help` prints the usage on standard output
// and ends with 0; a line the tool cannot use prints the reason and the usage on standard error
// and ends with 2; a failure of the work itself prints the reason and ends with 1.

#include <string>

constexpr int exitUsageError = 2;
constexpr int exitFailure = 1;

// "TOOL: reason", then the usage, on standard error; returns exitUsageError.
int usageError(const char* tool, const std::string& reason, const char* usage);

// "TOOL: reason" on standard error; returns exitFailure.
int toolFailure(const char* tool, const std::string& reason);

// The text with ASCII letters lower-cased: names on a command line match in any case.
std::string lowerCase(const std::string& text);
