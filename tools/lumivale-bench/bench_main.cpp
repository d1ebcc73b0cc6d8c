// lumivale-bench: figures for the demo's frames and loads (the default section), its image
// readers and normal-map work (images) and its 3DS loads (model), each taken on a headless
// context with its yardsticks (display-list replay, one-pass fill, plain libjpeg, assimp,
// stb_image, the smallest model) from the same run; and its cold start in launched processes
// (startup).

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/lumivale-bench/bench_options.h"
#include "tools/lumivale-bench/bench_sections.h"
#include "tools/lumivale-bench/progress_line.h"
#include "tools/lumivale-bench/report_file.h"

namespace {

int fail(ProgressLine& progress, const std::string& reason) {
    progress.finish();
    std::fprintf(stderr, "lumivale-bench: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    std::string error;
    if (!parseBenchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "lumivale-bench: %s\n%s", error.c_str(), benchSynopsis);
        return 2;
    }
    if (options.help) {
        std::fputs(benchUsage().c_str(), stdout);
        return 0;
    }
    ProgressLine progress(progressStyleFor(STDERR_FILENO), stderr);
    // The report file is made first: a path that cannot be written must not cost the run.
    ReportFile report;
    if (!options.jsonFile.empty() && !report.open(options.jsonFile, error)) {
        return fail(progress, error);
    }

    SectionReport section;
    const Progress show = progress.callback();
    const bool taken =
        options.section == BenchSection::Images  ? runImagesSection(options, show, section, error)
        : options.section == BenchSection::Model ? runModelSection(options, show, section, error)
        : options.section == BenchSection::Startup
            ? runStartupSection(options, show, section, error)
            : runFramesSection(options, show, section, error);
    if (!taken) {
        return fail(progress, error);
    }
    progress.finish();
    std::fputs(section.table.c_str(), stdout);
    if (report.isOpen() && !report.write(section.json, error)) {
        return fail(progress, error);
    }
    return 0;
}
