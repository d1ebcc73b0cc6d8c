/*
 * Prints a tool's failure reason and hands back the exit status.
 */
#include "tools/common/command_line.h"

#include <cstdio>

int toolFailure(const char* tool, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", tool, reason.c_str());
    return exitFailure;
}
