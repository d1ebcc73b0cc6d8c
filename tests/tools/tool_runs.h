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

// The same in the environment given: variables set and unset, and a limit on the size of the
// files the tool writes (ChildProcess::Options); standard output is not kept when discarded.
struct ToolSurroundings {
    std::string workingDirectory;
    double timeoutSeconds = 120.0;
    std::vector<std::string> setEnv;
    std::vector<std::string> unsetEnv;
    long long fileSizeLimit = -1;
    bool discardOutput = false;
};
ToolRun runToolIn(const ToolSurroundings& surroundings, const std::string& tool,
                  const std::vector<std::string>& arguments);

// The arguments with a word that starts with '@' standing for folder: "@/out.bmp" is
// folder + "/out.bmp".
std::vector<std::string> placedIn(const std::vector<std::string>& arguments,
                                  const std::string& folder);

// The path of a built program.
std::string builtProgram(const std::string& tool);

// The build's generated assets.
std::string generatedData();
