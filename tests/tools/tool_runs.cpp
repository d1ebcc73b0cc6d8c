/*
 * Runs a built tool as a child process and hands back its exit status and what it wrote. Both ways
 * of running end in runToolIn, which sends the streams to files and reads them once the child is
 * stopped.
 */
#include "tests/tools/tool_runs.h"

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                const std::string& workingDirectory, double timeoutSeconds) {
    ToolSurroundings surroundings;
    surroundings.workingDirectory = workingDirectory;
    surroundings.timeoutSeconds = timeoutSeconds;
    return runToolIn(surroundings, tool, arguments);
}

ToolRun runToolIn(const ToolSurroundings& surroundings, const std::string& tool,
                  const std::vector<std::string>& arguments) {
    // A folder apart from the working directory, so that tests comparing a folder before and after
    // a run don't find these files in it.
    TempDir streams;
    std::vector<std::string> argv = {builtProgram(tool)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess child;
    ChildProcess::Options options;
    options.workingDirectory = surroundings.workingDirectory;
    options.setEnv = surroundings.setEnv;
    options.unsetEnv = surroundings.unsetEnv;
    options.fileSizeLimit = surroundings.fileSizeLimit;
    options.outputFile = surroundings.discardOutput ? "" : streams.path() + "/out";
    options.errorFile = streams.path() + "/err";
    ToolRun run;
    // A failed start skips the wait; after that or a timeout the status stays -1, which no
    // expected exit code matches.
    if (child.start(argv, options) && child.wait(surroundings.timeoutSeconds)) {
        run.status = child.status();
    }
    child.stop();
    run.output = surroundings.discardOutput ? "" : readWholeFile(options.outputFile);
    run.errors = readWholeFile(options.errorFile);
    return run;
}

std::vector<std::string> placedIn(const std::vector<std::string>& arguments,
                                  const std::string& folder) {
    std::vector<std::string> placed;
    for (const std::string& argument : arguments) {
        // With folder "/tmp/w", "@/x.bmp" becomes "/tmp/w/x.bmp" and a lone "@" the folder itself;
        // an '@' further on stays.
        placed.push_back(!argument.empty() && argument[0] == '@' ? folder + argument.substr(1)
                                                                 : argument);
    }
    return placed;
}

std::string builtProgram(const std::string& tool) {
    return std::string(LUMIVALE_BUILD_DIR) + "/" + tool;
}

// Only builds the path: nothing here checks that the assets are there.
std::string generatedData() {
    return std::string(LUMIVALE_BUILD_DIR) + "/data";
}
