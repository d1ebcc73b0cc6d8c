/*
 * Writes the start-up figures as a table and as JSON. Both walk the same list of columns and ask
 * shown() which of them apply, so a moment appears in both outputs or in neither. Medians and
 * goals are computed from the stored launches on each call, and seconds become milliseconds as
 * they are written.
 */
#include "tools/lumivale-bench/startup_report.h"

#include "tools/lumivale-bench/bench_report.h"

namespace {

constexpr double milliseconds = 1000.0;

// The member pointer lets one loop read any of the moments, from a single launch or through
// medianMoment.
struct MomentColumn {
    const char* name;   // in the JSON
    const char* label;  // in the table
    double LaunchMoments::*moment;
};

// The order matters to the table, where each row shows its distance from the row before. A new
// moment needs an entry here, and shown() has to know if it comes from the window.
const MomentColumn columns[] = {
    {"context", "GL context made", &LaunchMoments::context},
    {"caps", "capabilities probed", &LaunchMoments::caps},
    {"startScreen", "start screen shown", &LaunchMoments::startScreen},
    {"scene", "scene built", &LaunchMoments::scene},
    {"firstFrame", "first frame drawn", &LaunchMoments::firstFrame},
    {"seenStartScreen", "start screen seen in the window", &LaunchMoments::seenStartScreen},
    {"seenFirstFrame", "first frame seen in the window", &LaunchMoments::seenFirstFrame},
};

// The choice is made for the whole run, not per launch: the window's moments need a run with the
// watch, the others a program that printed timestamps.
bool shown(const StartupFigures& figures, const MomentColumn& column) {
    const bool seen = column.moment == &LaunchMoments::seenStartScreen ||
                      column.moment == &LaunchMoments::seenFirstFrame;
    return seen ? figures.outside : figures.timestamps;
}

}  // namespace

std::string startupTable(const StartupFigures& figures) {
    std::string out = formatted(
        "Cold start-up: median ms after the launch over %d launches after one untimed\n"
        "program: %s\ndisplay: %s%s\n\n",
        static_cast<int>(figures.launches.size()), figures.program.c_str(), figures.display.c_str(),
        figures.privateDisplay ? " (Xvfb of the bench's own)" : "");
    // The first row shown is measured from the launch itself. With medians of 400 and 450 ms for
    // the first two, the rows end in (+400.0) and (+50.0). These are differences between medians,
    // not medians of the differences in each launch.
    double previous = 0.0;
    for (const MomentColumn& column : columns) {
        if (!shown(figures, column)) {
            continue;
        }
        // Each moment with the time since the one before it; the window's two apart.
        const double median = medianMoment(figures, column.moment);
        // The window's moments are observed from outside, so a distance from the last printed
        // moment would mix two sources. This row shows none, but its median becomes the base for
        // the window's first frame.
        if (column.moment == &LaunchMoments::seenStartScreen) {
            out += formatted("  %-34s %8.1f\n", column.label, median * milliseconds);
        } else {
            out += formatted("  %-34s %8.1f   (+%.1f)\n", column.label, median * milliseconds,
                             (median - previous) * milliseconds);
        }
        previous = median;
    }
    if (!figures.timestamps) {
        out += "  (the program printed no timestamps: a build from before LUMIVALE_TIMESTAMPS)\n";
    }
    const std::vector<Goal> goals = startupGoals(figures);
    // The heading is left out when there are no goals, as in a run without timestamps.
    if (!goals.empty()) {
        out += "\nGoals (ratios within this run)\n";
    }
    for (const Goal& goal : goals) {
        out += formatted("  %-60s %5.2f  limit %4.2f  %s\n", goal.name.c_str(), goal.ratio,
                         goal.limit, goal.met() ? "met" : "MISSED");
    }
    return out;
}

std::string startupJson(const StartupFigures& figures) {
    JsonDocument json = sectionJson("startup");
    json["program"] = figures.program;
    json["display"] = figures.display;
    json["privateDisplay"] = figures.privateDisplay;
    json["outside"] = figures.outside;
    json["timestamps"] = figures.timestamps;
    json["quick"] = figures.quick;
    JsonDocument medians = JsonDocument::object();
    for (const MomentColumn& column : columns) {
        // A column that does not apply has no key at all, rather than a placeholder value.
        if (shown(figures, column)) {
            medians[column.name] = jsonFigure(medianMoment(figures, column.moment) * milliseconds);
        }
    }
    json["medianMs"] = medians;
    JsonDocument launches = JsonDocument::array();
    for (const LaunchMoments& launch : figures.launches) {
        JsonDocument moments = JsonDocument::object();
        for (const MomentColumn& column : columns) {
            if (shown(figures, column)) {
                // The unit is part of the key here ("contextMs"), while the medians carry it once
                // in the name of their object ("medianMs" with "context").
                moments[column.name + std::string("Ms")] =
                    jsonFigure(launch.*column.moment * milliseconds);
            }
        }
        launches.push_back(moments);
    }
    json["launches"] = launches;
    json["goals"] = goalsJson(startupGoals(figures));
    return jsonText(json);
}
