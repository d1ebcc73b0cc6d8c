/*
 * Times cold starts by launching the program repeatedly and turning what it prints, and optionally
 * what its window shows, into seconds since each launch. measureStartup prepares the display, a
 * scratch working folder and the environment once, then calls launchOnce for each run. launchOnce
 * feeds the printed lines to takeTimestamp and steps the window watch until the first frame is
 * known, then stops the program. The medians and the goal are computed later from the stored
 * launches.
 */
#include "tools/lumivale-bench/startup_figures.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tools/common/scratch_folder.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/launched_program.h"
#include "tools/lumivale-bench/private_display.h"
#include "tools/lumivale-bench/window_watch.h"

namespace {
namespace fs = std::filesystem;

const char* const timestampPrefix = "lumivale-timestamp: ";

// "NAME SECONDS" after the prefix, into the launch's moment of that name.
void takeTimestamp(const std::string& line, double launchedAt, LaunchMoments& moments) {
    // Other lines the program writes are passed over, as are marked lines without a blank or a
    // number.
    if (line.compare(0, std::strlen(timestampPrefix), timestampPrefix) != 0) {
        return;
    }
    const std::string rest = line.substr(std::strlen(timestampPrefix));
    const size_t blank = rest.find(' ');
    if (blank == std::string::npos) {
        return;
    }
    const std::string name = rest.substr(0, blank);
    char* end = nullptr;
    const double at = std::strtod(rest.c_str() + blank + 1, &end);
    // strtod leaves end at its start when it finds no number, which tells a missing value from a
    // real 0.
    if (end == rest.c_str() + blank + 1) {
        return;
    }
    const struct {
        const char* name;
        double LaunchMoments::*moment;
    } names[] = {{"context", &LaunchMoments::context},
                 {"caps", &LaunchMoments::caps},
                 {"start-screen", &LaunchMoments::startScreen},
                 {"scene", &LaunchMoments::scene},
                 {"first-frame", &LaunchMoments::firstFrame}};
    // The printed times and launchedAt share one clock: "context 105.25" after a launch at 105.0
    // stores 0.25. An unknown name matches no entry and changes nothing; a name printed twice
    // keeps the later time.
    for (const auto& known : names) {
        if (name == known.name) {
            moments.*known.moment = at - launchedAt;
        }
    }
}

// Resolves the running bench's own executable, so the result does not depend on the current folder
// or on PATH.
std::string programBesideBench() {
    std::error_code ignored;
    return (fs::read_symlink("/proc/self/exe", ignored).parent_path() / "lumivale").string();
}

// One launch to its first drawn frame (by its own word, and by its window's with a watch).
bool launchOnce(const LaunchRequest& request, const StartupRun& run, WindowWatch* watch,
                LaunchMoments& moments, bool& printed, std::string& error) {
    LaunchedProgram program;
    if (!program.start(request, error)) {
        return false;
    }
    // Back to -1 throughout, since the loop below reads a negative moment as "not told yet".
    moments = LaunchMoments{};
    // The watch needs the process id, so it can follow only once the program has started.
    if (watch != nullptr) {
        watch->follow(program.pid());
    }
    const double launchedAt = program.launchedAt();
    const double deadline = launchedAt + run.timeoutSeconds;
    std::string line;
    for (;;) {
        // A build that prints timestamps has printed its context long before its window shows
        // the first frame; one that has not by then prints none.
        const bool toldAll =
            moments.firstFrame >= 0.0 || (watch != nullptr && moments.context < 0.0);
        // Without a watch there is nothing to see, and the printed first frame alone ends the
        // loop.
        const bool sawAll = watch == nullptr || watch->done();
        if (toldAll && sawAll) {
            break;
        }
        if (secondsNow() > deadline || program.ended()) {
            // Read before stop(), which ends the program itself; afterwards an early exit and a
            // time-out could not be told apart.
            const bool ended = program.ended();
            const int status = program.stop();
            error = request.program +
                    (ended ? " ended (status " + std::to_string(status) + ") before"
                           : " drew no frame within " + std::to_string(int(run.timeoutSeconds)) +
                                 " s of") +
                    " its first frame; it wrote:\n" + program.errors();
            return false;
        }
        // With a watch the window is read between lines, as often as the server answers.
        while (program.nextLine(line, watch != nullptr ? 0.0 : 0.05)) {
            takeTimestamp(line, launchedAt, moments);
        }
        // One step per pass, after the waiting lines have been taken, so neither the output nor
        // the window holds up the other.
        if (watch != nullptr) {
            watch->step();
        }
    }
    if (watch != nullptr) {
        // The watch records times on the clock of launchedAt, so the launch is subtracted here as
        // it is for the printed moments.
        moments.seenStartScreen = watch->moments().startScreen - launchedAt;
        moments.seenFirstFrame = watch->moments().firstFrame - launchedAt;
    }
    program.stop();
    // Stays true once a launch has told its context, the untimed one included.
    printed = printed || moments.context >= 0.0;
    return true;
}
}  // namespace

bool measureStartup(const StartupRun& run, StartupFigures& figures, const Progress& progress,
                    std::string& error) {
    figures.outside = run.outside;
    figures.program = run.program.empty() ? programBesideBench() : absolutePath(run.program);
    // Checked first, so that a wrong path is reported before a display or a folder is made.
    if (access(figures.program.c_str(), X_OK) != 0) {
        error = figures.program + " is not an executable program";
        return false;
    }
    figures.dataFolder = resolveDataFolder(run.dataFolder, error);
    if (figures.dataFolder.empty()) {
        return false;
    }
    BenchDisplay display;
    if (!display.open(1024, 768, error)) {
        return false;
    }
    figures.display = display.name();
    figures.privateDisplay = display.isPrivate();
    // Declared after the display and so destroyed before it: the watch is gone by the time a
    // private server is stopped.
    WindowWatch watch;
    if (run.outside && !watch.open(display.name(), error)) {
        return false;
    }

    ScratchFolder folder;
    if (!folder.makeInFirstOf(temporaryFolders(), "lumivale-bench-startup", error)) {
        return false;
    }
    std::error_code failed;
    // A link instead of a copy: the program finds data/ in its working folder, and the assets stay
    // where they are.
    fs::create_directory_symlink(figures.dataFolder, folder.path() + "/data", failed);
    if (failed) {
        error = folder.path() + ": cannot make the launch folder: " + failed.message();
        return false;
    }
    LaunchRequest request;
    request.program = figures.program;
    request.workingDirectory = folder.path();
    request.setEnv = {"DISPLAY=" + display.name(), "LUMIVALE_TIMESTAMPS=1",
                      "LUMIVALE_NO_DIALOGS=1"};
    // Settings inherited from the user's session could send the window elsewhere: WAYLAND_DISPLAY
    // points to a Wayland session and SDL_VIDEODRIVER forces a video driver, while the window has
    // to open on the DISPLAY set above.
    request.unsetEnv = {"WAYLAND_DISPLAY", "LUMIVALE_ANSWER", "SDL_VIDEODRIVER"};

    // The first launch is not counted: it warms the file cache and what the driver and the
    // program keep on disk between runs.
    bool printed = false;
    // The bound is inclusive because launch 0 is the untimed one: 15 launches make 16 runs, shown
    // as 1/16 to 16/16.
    for (int i = 0; i <= run.launches; ++i) {
        progress(i == 0 ? "startup: untimed launch" : "startup: launch " + std::to_string(i), i + 1,
                 run.launches + 1);
        LaunchMoments moments;
        // The first failed launch ends the whole measurement; launches stored before it remain in
        // figures.
        if (!launchOnce(request, run, run.outside ? &watch : nullptr, moments, printed, error)) {
            return false;
        }
        if (i > 0) {
            figures.launches.push_back(moments);
        }
    }
    figures.timestamps = printed;
    if (!printed && !run.outside) {
        error = figures.program +
                " printed no timestamps (LUMIVALE_TIMESTAMPS); --outside times "
                "such a build by its window";
        return false;
    }
    return true;
}

double medianMoment(const StartupFigures& figures, double LaunchMoments::*moment) {
    std::vector<double> samples;
    for (const LaunchMoments& launch : figures.launches) {
        // Launches without this moment are left out, so their -1 does not pull the median down.
        if (launch.*moment >= 0.0) {
            samples.push_back(launch.*moment);
        }
    }
    return samples.empty() ? -1.0 : summarize(samples).median;
}

std::vector<Goal> startupGoals(const StartupFigures& figures) {
    // Both sides of the ratio come from printed timestamps, so a run timed by the window alone has
    // no goal.
    if (!figures.timestamps) {
        return {};
    }
    const double context = medianMoment(figures, &LaunchMoments::context);
    const double firstFrame = medianMoment(figures, &LaunchMoments::firstFrame);
    // A context at 0.4 s and a first frame at 0.8 s give 2.0, under the limit of 2.5. Without a
    // positive context time the ratio is NaN.
    return {{"startup: launch to first drawn frame / launch to GL context",
             context > 0.0 ? firstFrame / context : 0.0 / 0.0, 2.5}};
}
