/*
 * Times work on a steady clock and turns the figures of a finished run into a list of goals. Each
 * goal made here divides two figures of that run, while the twin, upload and fixes goals are
 * appended after them, so the order of the calls is the order of the list.
 */
#include "tools/lumivale-bench/bench_figures.h"

#include <chrono>

#include "tools/lumivale-bench/twin_figures.h"

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    // The clock's epoch is arbitrary, so only the difference of two readings means anything.
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

Summary timeRuns(int runs, const std::function<void()>& work) {
    // Keeps first-run costs, such as cold file caches, out of the samples.
    work();
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const double start = secondsNow();
        work();
        samples.push_back(secondsNow() - start);
    }
    return summarize(samples);
}

std::string viewName(bool showModel) {
    return showModel ? "model" : "globe";
}

std::string phaseLabel(bool showModel, int mode, int phase) {
    return viewName(showModel) + " " + std::to_string(mode) + "." + std::to_string(phase);
}

std::vector<Goal> benchGoals(const BenchFigures& figures) {
    std::vector<Goal> goals;
    for (const PhaseFigures& phase : figures.phases) {
        goals.push_back({phaseLabel(phase.showModel, phase.mode, phase.phase) + " frame / replay",
                         ratio(phase.frame, phase.replay), 1.3});
    }
    // 0.0 / 0.0 is NaN, and the <= in Goal::met is false for NaN.
    const LoadFigures& loads = figures.loads;
    // A failed import's time is no yardstick: the goal has no ratio, and is not met.
    goals.push_back(
        {"model load (geometry) / assimp import",
         loads.assimpError.empty() ? ratio(loads.modelGeometry, loads.assimpImport) : 0.0 / 0.0,
         0.5});
    appendTwinGoals(figures.twinPhases, goals);  // shader twin hook
    goals.insert(goals.end(), figures.uploadGoals.begin(), figures.uploadGoals.end());
    goals.insert(goals.end(), figures.fixesGoals.begin(), figures.fixesGoals.end());
    return goals;
}
