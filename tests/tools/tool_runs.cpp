#include "tests/tools/tool_runs.h"

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                const std::string& workingDirectory, double timeoutSeconds) {
    TempDir streams;
    std::vector<std::string> argv = {std::string(LUMIVALE_BUILD_DIR) + "/" + tool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess child;
    ChildProcess::Options options;
    options.workingDirectory = workingDirectory;
    options.outputFile = streams.path() + "/out";
    options.errorFile = streams.path() + "/err";
    ToolRun run;
    if (child.start(argv, options) && child.wait(timeoutSeconds)) {
        run.status = child.status();
    }
    child.stop();
    run.output = readWholeFile(options.outputFile);
    run.errors = readWholeFile(options.errorFile);
    return run;
}

std::string generatedData() {
    return std::string(LUMIVALE_BUILD_DIR) + "/data";
}
