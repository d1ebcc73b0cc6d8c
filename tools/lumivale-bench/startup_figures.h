#pragma once
// Cold start-up: the demo launched again and again in child processes, each timed from the
// moment before its fork to the moments it prints with LUMIVALE_TIMESTAMPS=1 (the context, the
// capability probe, the start screen, the scene, the first drawn frame; see
// platform/startup_moments.h) and, with --outside, to the start screen and the first drawn
// frame as its window shows them (window_watch.h), which also times builds that print nothing.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/progress_line.h"

struct StartupRun {
    std::string program;     // empty: the lumivale beside the bench
    std::string dataFolder;  // empty: as the other sections find it
    int launches = 15;       // timed, after one untimed launch
    bool outside = false;    // also watch the window's picture
    double timeoutSeconds = 60.0;
};

// Seconds after the launch; negative when the program did not say (or the window did not
// show) it.
struct LaunchMoments {
    double context = -1.0;
    double caps = -1.0;
    double startScreen = -1.0;
    double scene = -1.0;
    double firstFrame = -1.0;
    double seenStartScreen = -1.0;
    double seenFirstFrame = -1.0;
};

struct StartupFigures {
    std::string program;
    std::string dataFolder;
    std::string display;
    bool privateDisplay = false;
    bool outside = false;
    bool quick = false;
    std::vector<LaunchMoments> launches;
    // Whether the program printed its timestamps (a build from before them prints none).
    bool timestamps = false;
};

// Every launch runs the program with no arguments in a fresh working folder whose data/ is the
// asset folder, as a user starts it there, with dialogs off (the full-screen question answered
// "no": a window), on DISPLAY or a private Xvfb; it is stopped with SIGTERM once its first frame
// is drawn. False with the reason when a launch fails or draws no frame within the time-out.
bool measureStartup(const StartupRun& run, StartupFigures& figures, const Progress& progress,
                    std::string& error);

// The goal of the launches: the first drawn frame against the context, both from launch.
std::vector<Goal> startupGoals(const StartupFigures& figures);
// The median over the launches of one moment; negative when no launch has it.
double medianMoment(const StartupFigures& figures, double LaunchMoments::*moment);
