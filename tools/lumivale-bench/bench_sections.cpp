/*
 * Runs one section of the bench per function: it copies the options into that section's run
 * settings, has the figures measured, and turns them into a table, JSON and goals. A failed step
 * ends the section at once with false, and the reason travels back through error. In general the
 * report is filled only after the measuring has succeeded. The frames and fidelity sections open a
 * ToolSession first and share one scene request, so they draw at the same picture size. The frames
 * section chains several measurements whose order matters, since later ones read what earlier ones
 * stored.
 */
#include "tools/lumivale-bench/bench_sections.h"

#include <GL/gl.h>

#include <filesystem>

#include "platform/file_handle.h"
#include "tools/common/output_path.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/fidelity_figures.h"
#include "tools/lumivale-bench/fidelity_report.h"
#include "tools/lumivale-bench/fixes_figures.h"
#include "tools/lumivale-bench/frame_figures.h"
#include "tools/lumivale-bench/image_figures.h"
#include "tools/lumivale-bench/image_report.h"
#include "tools/lumivale-bench/load_figures.h"
#include "tools/lumivale-bench/memory_figures.h"
#include "tools/lumivale-bench/memory_report.h"
#include "tools/lumivale-bench/model_figures.h"
#include "tools/lumivale-bench/model_report.h"
#include "tools/lumivale-bench/own_report.h"
#include "tools/lumivale-bench/startup_figures.h"
#include "tools/lumivale-bench/startup_report.h"
#include "tools/lumivale-bench/twin_figures.h"
#include "tools/lumivale-bench/upload_goals.h"

namespace {

// The fixes' costs, then their fidelity, into the frames section's figures.
bool takeFixesFigures(ToolSession& session, const FrameRun& run, int repeat,
                      const Progress& progress, BenchFigures& figures, std::string& error) {
    // Both results are collected in locals first, so a failure in either measurement leaves the
    // caller's figures unchanged.
    FixesFigures fixes;
    std::vector<FidelityFigures> fidelity;
    // measureFixes reports only success or failure, so the reason is worded here. measureFidelity
    // below sets error itself.
    if (!measureFixes(session, run, repeat, fixes, progress)) {
        error =
            "the fixes need the shader twin and GL_ARB_texture_cube_map, which are not "
            "both here";
        return false;
    }
    if (!measureFidelity(session, fidelity, progress, error)) {
        return false;
    }
    figures.fixesTable = fixesTable(fixes) + "\n" + fidelityTable(fidelity);
    figures.fixesJson = {{"costs", fixesJson(fixes)}, {"fidelity", fidelityJson(fidelity)}};
    // Costs go in before fidelity, the same order as in the table and the JSON above.
    appendFixesGoals(fixes, figures.fixesGoals);
    appendFidelityGoals(fidelity, figures.fixesGoals);
    return true;
}

// The scene of the frames and fidelity sections: their assets, at the frames' picture size.
SessionRequest frameSessionRequest(const BenchOptions& options) {
    // A default BenchFigures is made only to read its width and height. The frames section reports
    // those same defaults, so changing them there moves the drawn size and the reported size
    // together, for the fidelity section as well.
    const BenchFigures frame;
    SessionRequest request;
    request.dataFolder = options.dataFolder;
    request.assets = AssetOverrides{options.modelFile, options.globeTexture, options.globeHeightMap,
                                    options.modelPlacement};
    request.width = frame.width;
    request.height = frame.height;
    return request;
}

}  // namespace

bool runFramesSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                      std::string& error) {
    BenchFigures figures;
    figures.frames = options.frames;
    figures.warmup = options.warmup;
    figures.repeat = options.repeat;
    figures.quick = options.quick;

    ToolSession session;
    // The session has to be open before the renderer is queried, because glGetString needs a
    // current GL context.
    if (!session.open(frameSessionRequest(options), error)) {
        return false;
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    // glGetString returns null on failure, and building a std::string from null is undefined,
    // hence the fallback name.
    figures.renderer = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "unknown";

    FrameRun run;
    run.frames = options.frames;
    run.warmup = options.warmup;
    // Set by the callback below and read again after measureFrames returns, which is why the
    // lambda captures by reference.
    int total = 0;
    measureFrames(session, run, figures, [&](const std::string& what, int index, int count) {
        // One step is added for the work after the frames. If measureFrames announces 12 steps,
        // the total is 13, and both "loads" and "uploads" are then shown as 13 of 13.
        total = count + 1;
        progress(what, index, total);
    });
    if (!measureTwinFrames(session, run, figures.twinPhases)) {
        // A refusal by the twin ends the whole section: the frames already timed are dropped, and
        // no partial report is made.
        error = "the twin's frames cannot be timed here: " + twinRefusal(session.demo().rendering);
        return false;
    }
    progress("loads", total, total);
    if (!measureLoads(session, options.repeat, figures, error)) {
        return false;
    }
    progress("uploads", total, total);
    // Must follow measureLoads, because it takes the load figures as input.
    figures.uploadGoals = measureUploadGoals(session, figures.loads, options.repeat);
    if (!takeFixesFigures(session, run, options.repeat, progress, figures, error)) {
        return false;
    }
    // Comes after takeFixesFigures, since the table and the JSON both include the text and data
    // stored by it.
    report.table = benchTable(figures);
    report.json = benchJson(figures);
    report.goals = benchGoals(figures);
    return true;
}

bool runImagesSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                      std::string& error) {
    ImageFigures figures;
    figures.quick = options.quick;
    if (!measureImages(options.runs, figures, progress, error)) {
        return false;
    }
    report.table = imageTable(figures);
    report.json = imageJson(figures);
    report.goals = imageGoals(figures);
    return true;
}

namespace {

// --model as given, else 024model/model.3ds in the asset folder, else empty (no asset folder).
bool resolveDefaultModel(const BenchOptions& options, std::string& file, std::string& error) {
    // Passing an error code keeps exists() from throwing. If the check itself fails it returns
    // false, and the message says that the model does not exist.
    std::error_code ignored;
    if (!options.modelFile.empty()) {
        if (!openRegularFile(options.modelFile)) {
            error = "the model " + options.modelFile +
                    (std::filesystem::exists(options.modelFile, ignored) ? " is not a regular file"
                                                                         : " does not exist");
            return false;
        }
        file = options.modelFile;
        return true;
    }
    // The reason is kept apart from error because a folder that cannot be found is a failure only
    // when --data named one.
    std::string noFolder;
    const std::string folder = resolveDataFolder(options.dataFolder, noFolder);
    if (folder.empty() && !options.dataFolder.empty()) {
        error = noFolder;
        return false;
    }
    // With the folder "data" this gives "data/024model/model.3ds". The file itself is not checked
    // here, unlike one given with --model. An empty name still returns true, so measureModels has
    // to accept a run without a default model.
    file = folder.empty() ? "" : folder + "/024model/model.3ds";
    return true;
}

}  // namespace

bool runModelSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                     std::string& error) {
    ModelRun run;
    run.repeat = options.repeat;
    if (!resolveDefaultModel(options, run.defaultModelFile, error)) {
        return false;
    }
    ModelFigures figures;
    figures.quick = options.quick;
    if (!measureModels(run, figures, progress, error)) {
        return false;
    }
    report.table = modelTable(figures);
    report.json = modelJson(figures);
    report.goals = modelGoals(figures);
    return true;
}

// The data folder is passed on as given, even when empty; nothing is resolved here as it is for
// the model section.
bool runOwnSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                   std::string& error) {
    OwnRun run;
    run.dataFolder = options.dataFolder;
    run.frames = options.frames;
    run.warmup = options.warmup;
    run.repeat = options.repeat;
    OwnFigures figures;
    figures.quick = options.quick;
    if (!measureOwnModels(run, figures, progress, error)) {
        return false;
    }
    report.table = ownTable(figures);
    report.json = ownJson(figures);
    report.goals = ownGoals(figures);
    return true;
}

bool runMemorySection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                      std::string& error) {
    MemoryFigures figures;
    // The braces fill the run settings by position, so data folder and quick must keep the order
    // of the fields in that type. Quick is part of the run here, whereas the other sections set it
    // on their figures.
    if (!measureMemory({options.dataFolder, options.quick}, figures, progress, error)) {
        return false;
    }
    report.table = memoryTable(figures);
    report.json = memoryJson(figures);
    report.goals = memoryGoals(figures);
    return true;
}

bool runStartupSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                       std::string& error) {
    StartupRun run;
    // An empty program name is passed through unchanged, which leaves the choice of the default to
    // measureStartup.
    run.program = options.program;
    run.dataFolder = options.dataFolder;
    run.launches = options.launches;
    run.outside = options.outside;
    StartupFigures figures;
    figures.quick = options.quick;
    if (!measureStartup(run, figures, progress, error)) {
        return false;
    }
    report.table = startupTable(figures);
    report.json = startupJson(figures);
    report.goals = startupGoals(figures);
    return true;
}

bool runFidelitySection(const BenchOptions& options, const Progress& progress,
                        SectionReport& report, std::string& error) {
    // An absolute path keeps pointing to the same file even if the working directory changes
    // before the write at the end. An empty option stays empty and means that no Markdown is
    // wanted.
    const std::string markdownFile =
        options.markdownFile.empty() ? "" : absolutePath(options.markdownFile);
    if (!markdownFile.empty() && !checkOutputFile(markdownFile, error)) {
        return false;
    }
    // Kept in a variable because its width and height are needed again for the JSON and the
    // Markdown.
    const SessionRequest request = frameSessionRequest(options);
    ToolSession session;
    if (!session.open(request, error)) {
        return false;
    }
    std::vector<FidelityFigures> figures;
    if (!measureFidelity(session, figures, progress, error)) {
        return false;
    }
    // The goals are appended rather than assigned, so the caller must pass a report whose goals
    // are empty. They have to be in place before the next lines, as the table and the JSON both
    // read them from the report.
    appendFidelityGoals(figures, report.goals);
    report.table = fidelityTable(figures) + "\nGoals\n" + goalRows(report.goals, 62);
    JsonDocument json = sectionJson("fidelity");
    json["width"] = request.width;
    json["height"] = request.height;
    json["phases"] = fidelityJson(figures);
    json["goals"] = goalsJson(report.goals);
    report.json = jsonText(json);
    if (markdownFile.empty()) {
        return true;
    }
    // docs/fidelity.md is written complete, or not at all.
    const std::string markdown = fidelityMarkdown(figures, request.width, request.height);
    // The report is already complete at this point, so a failed write returns false with the
    // table, JSON and goals filled in.
    return writeOutputBytes(markdownFile, markdown.data(), markdown.size(), error);
}
