#pragma once
// What the demo and every tool answer alike: a usage error in one shape with status 2, --help
// (the program's usage on standard output) and --version (the project's version), both with
// status 0. A failure of the work itself ends with status 1.

#include <optional>
#include <string>

#include "app/cli/command_line_reader.h"

constexpr int exitUsageError = 2;
constexpr int exitFailure = 1;

// The project's version, as CMake's project() gives it.
const char* lumivaleVersion();

// "PROGRAM: reason (see PROGRAM --help)": the one shape of every usage error.
std::string usageErrorLine(const std::string& program, const std::string& reason);

// That line on standard error; returns exitUsageError.
int reportUsageError(const std::string& program, const std::string& reason);

// "PROGRAM: reason" on standard error, for a failure of the work itself; returns exitFailure.
int toolFailure(const std::string& program, const std::string& reason);

// The usage for --help, "PROGRAM VERSION" for --version, on standard output; returns 0.
int answerRequest(const std::string& program, CommandLineRequest request, const std::string& usage);

// Settles what needs no work once a line is read: the usage error when it was refused (error
// says why), else the answer to --help or --version. The exit status to end with then;
// nothing when the program is to go on with its work.
std::optional<int> answerWithoutWork(const std::string& program, bool accepted,
                                     const std::string& error, CommandLineRequest request,
                                     const std::string& usage);

// Reads the line and settles what needs no work: a usage error, --help or --version. The exit
// status to end with then; nothing when the program is to go on with its work.
std::optional<int> readOrAnswer(CommandLineReader& line, int argc, const char* const* argv,
                                const std::string& program, const std::string& usage);
