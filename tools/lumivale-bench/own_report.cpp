/*
 * Turns one set of own-model figures into goals, a text table and a JSON document. The table and
 * the JSON each call ownGoals on the figures they are given, so both judge the run by the same
 * ratios and limits. Nothing is measured or stored here. The summaries are scaled by 1000 to
 * milliseconds only where they are written out, while the goals divide one median by another and
 * so need no unit.
 */
#include "tools/lumivale-bench/own_report.h"

#include "tools/lumivale-bench/bench_report.h"

namespace {

constexpr double milliseconds = 1000.0;
// Upper bounds for the ratios, not times: with loadLimit 0.5, a fitted load of 40 ms against an
// import of 100 ms gives 0.40 and stays under it.
constexpr double loadLimit = 0.5;
constexpr double frameLimit = 1.05;
constexpr double importLimit = 1.3;

std::string phaseName(const OwnPhaseFrames& phase) {
    return std::to_string(phase.mode) + "." + std::to_string(phase.phase);
}

// Only the median and the spread are scaled; the count is a number of samples and goes in as it
// is.
JsonDocument timingJson(const Summary& summary) {
    return {{"medianMs", jsonFigure(summary.median * milliseconds)},
            {"spreadMs", jsonFigure(summary.spread() * milliseconds)},
            {"runs", summary.count}};
}

}  // namespace

// The two load goals come first, then two goals per phase in the order of figures.phases, so three
// phases give eight goals. An import that failed leaves its goal in the list with a ratio of NaN
// (0.0 / 0.0), so the length of the list depends on the phases alone.
std::vector<Goal> ownGoals(const OwnFigures& figures) {
    std::vector<Goal> goals = {
        {"own model load (100 000 faces, fitted) / assimp import",
         figures.assimpError.empty() ? ratio(figures.fittedLoad, figures.assimpImport) : 0.0 / 0.0,
         loadLimit},
        {"own OBJ import (100 000 faces) / assimp alone",
         figures.objError.empty() ? ratio(figures.objImport, figures.objAssimpImport) : 0.0 / 0.0,
         importLimit}};
    for (const OwnPhaseFrames& phase : figures.phases) {
        goals.push_back({"own model " + phaseName(phase) + " frame: fitted / own units",
                         ratio(phase.fitted, phase.ownUnits), frameLimit});
        // The fitted frame is the denominator here, although it is the numerator above: both sides
        // are fitted, so the texture alone differs. A fitted 4.0 ms and an untextured 4.1 ms give
        // 1.025, under 1.05.
        goals.push_back({"own model " + phaseName(phase) + " frame: untextured / textured",
                         ratio(phase.untextured, phase.fitted), frameLimit});
    }
    return goals;
}

std::string ownTable(const OwnFigures& figures) {
    std::string out = formatted("%-48s %10s %10s\n", "own model", "median ms", "spread ms");
    auto row = [&](const std::string& name, const Summary& summary) {
        out += formatted("%-48s %10.2f %10.2f\n", name.c_str(), summary.median * milliseconds,
                         summary.spread() * milliseconds);
    };
    const std::string faces = std::to_string(figures.loadFaces) + " faces";
    row("load, fitted (" + faces + ")", figures.fittedLoad);
    row("load, as read (" + faces + ")", figures.asReadLoad);
    // A failed import has no timing to show, so its reason takes the place of the row.
    if (figures.assimpError.empty()) {
        row("assimp import, smooth normals and tangents", figures.assimpImport);
    } else {
        out += "assimp import failed: " + figures.assimpError + "\n";
    }
    const std::string objFaces = std::to_string(figures.objFaces) + " faces";
    row("OBJ import into the model data (" + objFaces + ")", figures.objImport);
    row("OBJ import, assimp alone (same steps)", figures.objAssimpImport);
    for (const OwnPhaseFrames& phase : figures.phases) {
        const std::string name = phaseName(phase) + " frame (" +
                                 std::to_string(figures.frameFaces) + " faces, 800x600), ";
        row(name + "fitted", phase.fitted);
        row(name + "own units", phase.ownUnits);
        row(name + "untextured", phase.untextured);
    }
    // The plural follows repeat: 1 gives "1 load each", 7 gives "7 loads each".
    out +=
        formatted("\n%d load%s each, %d frames after %d untimed, the three scenes in turn\n",
                  figures.repeat, figures.repeat == 1 ? "" : "s", figures.frames, figures.warmup);
    return out + "\nGoals (ratios within this run)\n" + goalRows(ownGoals(figures), 56);
}

std::string ownJson(const OwnFigures& figures) {
    JsonDocument json = sectionJson("own");
    json["frames"] = figures.frames;
    json["warmup"] = figures.warmup;
    json["repeat"] = figures.repeat;
    json["quick"] = figures.quick;
    json["loadFaces"] = figures.loadFaces;
    json["fittedLoad"] = timingJson(figures.fittedLoad);
    json["asReadLoad"] = timingJson(figures.asReadLoad);
    json["assimpImport"] = timingJson(figures.assimpImport);
    // The key exists only after a failure, so a reader can test for its presence; assimpImport is
    // written in both cases.
    if (!figures.assimpError.empty()) {
        json["assimpError"] = figures.assimpError;
    }
    json["objFaces"] = figures.objFaces;
    json["objImport"] = timingJson(figures.objImport);
    json["objAssimpImport"] = timingJson(figures.objAssimpImport);
    json["frameFaces"] = figures.frameFaces;
    JsonDocument phases = JsonDocument::array();
    for (const OwnPhaseFrames& phase : figures.phases) {
        phases.push_back({{"mode", phase.mode},
                          {"phase", phase.phase},
                          {"fitted", timingJson(phase.fitted)},
                          {"ownUnits", timingJson(phase.ownUnits)},
                          {"untextured", timingJson(phase.untextured)}});
    }
    json["phases"] = phases;
    json["goals"] = goalsJson(ownGoals(figures));
    return jsonText(json);
}
