// lumivale-bench: figures for the demo's frames and loads, taken on its own scene on a headless
// context, with the yardsticks (display-list replay, one-pass fill, plain libjpeg, assimp) from
// the same run.

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/bench_options.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/frame_figures.h"
#include "tools/lumivale-bench/load_figures.h"
#include "tools/lumivale-bench/upload_goals.h"
#include "tools/lumivale-render/tool_session.h"

namespace {

int fail(const std::string& reason) {
    std::fprintf(stderr, "\nlumivale-bench: %s\n", reason.c_str());
    return 1;
}

// One line that keeps being rewritten on a terminal, one line per step in a log.
void showProgress(const std::string& what, int index, int total) {
    const bool terminal = isatty(fileno(stderr)) != 0;
    std::fprintf(stderr, "%sbench: [%d/%d] %-40s%s", terminal ? "\r" : "", index, total,
                 what.c_str(), terminal ? "" : "\n");
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    std::string error;
    if (!parseBenchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "lumivale-bench: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(benchUsage, stdout);
        return 0;
    }
    const std::string jsonFile = options.jsonFile.empty() ? "" : absolutePath(options.jsonFile);

    BenchFigures figures;
    figures.frames = options.frames;
    figures.warmup = options.warmup;
    figures.repeat = options.repeat;
    figures.quick = options.quick;

    SessionRequest request;
    request.dataFolder = options.dataFolder;
    request.width = figures.width;
    request.height = figures.height;
    ToolSession session;
    if (!session.open(request, error)) {
        return fail(error);
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    figures.renderer = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "unknown";

    FrameRun run;
    run.frames = options.frames;
    run.warmup = options.warmup;
    int total = 0;
    measureFrames(session, run, figures, [&](const std::string& what, int index, int count) {
        total = count + 1;
        showProgress(what, index, total);
    });
    showProgress("loads", total, total);
    if (!measureLoads(session, options.repeat, figures, error)) {
        return fail(error);
    }
    figures.uploadGoals = measureUploadGoals(figures, options.repeat);
    std::fputs(isatty(fileno(stderr)) != 0 ? "\n" : "", stderr);

    std::fputs(benchTable(figures).c_str(), stdout);
    if (!jsonFile.empty()) {
        std::FILE* file = std::fopen(jsonFile.c_str(), "wb");
        const std::string json = benchJson(figures);
        const bool written =
            file != nullptr && std::fwrite(json.data(), 1, json.size(), file) == json.size();
        if (file != nullptr && std::fclose(file) != 0) {
            return fail("cannot write " + jsonFile);
        }
        if (!written) {
            return fail("cannot write " + jsonFile);
        }
    }
    return 0;
}
