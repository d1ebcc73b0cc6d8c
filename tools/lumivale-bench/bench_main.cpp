// lumivale-bench: figures for the demo's frames and loads (the default section), its image
// readers and normal-map work (images), its 3DS loads (model) and what a model of the user's
// own costs (own), each taken on a headless context with its yardsticks (display-list replay,
// one-pass fill, plain libjpeg, assimp, stb_image, the smallest model, the same model drawn
// another way) from the same run, the peak memory of a large picture against its decoded
// bytes (memory), its cold start in launched processes (startup), and how close the fixed
// recipes and their fixes come to the shader twin (fidelity).

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/common/command_line.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/bench_options.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/bench_sections.h"
#include "tools/lumivale-bench/progress_line.h"
#include "tools/lumivale-bench/report_file.h"

namespace {

const char* const toolName = "lumivale-bench";

int fail(ProgressLine& progress, const std::string& reason) {
    progress.finish();
    return toolFailure(toolName, reason);
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    std::string error;
    const bool accepted = parseBenchOptions(argc, argv, options, error);
    if (const std::optional<int> status =
            answerWithoutWork(toolName, accepted, error, options.request, benchUsage())) {
        return *status;
    }
    const std::string dataProblem = dataFolderProblem(options.dataFolder);
    if (!dataProblem.empty()) {
        return reportUsageError(toolName, dataProblem);
    }
    ProgressLine progress(progressStyleFor(STDERR_FILENO), stderr);
    // The report's name is checked first: a path that cannot be written must not cost the run.
    ReportFile report;
    if (!options.jsonFile.empty() && !report.choose(options.jsonFile, error)) {
        return fail(progress, error);
    }

    SectionReport section;
    const Progress show = progress.callback();
    const bool taken =
        options.section == BenchSection::Images   ? runImagesSection(options, show, section, error)
        : options.section == BenchSection::Model  ? runModelSection(options, show, section, error)
        : options.section == BenchSection::Own    ? runOwnSection(options, show, section, error)
        : options.section == BenchSection::Memory ? runMemorySection(options, show, section, error)
        : options.section == BenchSection::Startup
            ? runStartupSection(options, show, section, error)
        : options.section == BenchSection::Fidelity
            ? runFidelitySection(options, show, section, error)
            : runFramesSection(options, show, section, error);
    if (!taken) {
        return fail(progress, error);
    }
    progress.finish();
    const int met = goalsMet(section.goals);
    const int total = static_cast<int>(section.goals.size());
    std::fputs(section.table.c_str(), stdout);
    std::printf("\n%s\n", goalTally(section.goals).c_str());
    if (report.isChosen() && !report.write(section.json, error)) {
        return fail(progress, error);
    }
    if (options.failOnMissed && met < total) {
        return toolFailure(toolName, std::to_string(total - met) + " of " + std::to_string(total) +
                                         " goals missed (--fail-on-missed)");
    }
    return 0;
}
