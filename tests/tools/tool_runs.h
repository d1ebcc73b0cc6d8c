#pragma once
// Running a built tool from a test: its exit status, standard output and standard error.

#include <string>
#include <vector>

struct ToolRun {
    int status = -1;  // -1: it could not be started or did not end in time
    std::string output;
    std::string errors;
};

// LUMIVALE_BUILD_DIR/<tool> with arguments, in workingDirectory (empty: the test's own).
ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                const std::string& workingDirectory = "", double timeoutSeconds = 120.0);

// The build's generated assets.
std::string generatedData();
