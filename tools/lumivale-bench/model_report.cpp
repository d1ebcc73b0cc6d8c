/*
 * Turns the load times of the model section into a goal, a printed table and a JSON document. The
 * table and the JSON derive their numbers from each load's fastest run through the same helpers,
 * and both take the goal from modelGoals. Nothing here changes the figures.
 */
#include "tools/lumivale-bench/model_report.h"

#include "tools/lumivale-bench/bench_report.h"

namespace {

double bestMilliseconds(const ModelLoad& load) {
    return load.time.minimum * 1000.0;
}

// A load that counted no faces gives 0 instead of a division by zero, and modelGoals relies on
// that to recognise it.
double nanosecondsPerFace(const ModelLoad& load) {
    return load.faces > 0 ? load.time.minimum * 1e9 / load.faces : 0.0;
}

// The line end is left to the caller, which may first add a note about a failed load.
std::string tableRow(const ModelLoad& load) {
    return formatted("%-34s %10d %12.2f %14.1f", load.name.c_str(), load.faces,
                     bestMilliseconds(load), nanosecondsPerFace(load));
}

JsonDocument loadJson(const ModelLoad& load) {
    return {{"name", load.name},
            {"faces", load.faces},
            {"loadMs", jsonFigure(bestMilliseconds(load))},
            {"medianMs", jsonFigure(load.time.median * 1000.0)},
            {"nsPerFace", jsonFigure(nanosecondsPerFace(load))},
            {"loads", load.time.count},
            {"loadFailed", load.loadFailed}};
}

}  // namespace

std::vector<Goal> modelGoals(const ModelFigures& figures) {
    double ratio = 0.0 / 0.0;
    // One grid alone would be compared with itself and give a perfect 1.0, so at least two are
    // needed. The grids must run from smallest to largest: 25 000 faces in 5 ms are 200 ns a face,
    // 200 000 in 48 ms are 240, and the ratio is 1.2.
    if (figures.grids.size() >= 2) {
        const double smallest = nanosecondsPerFace(figures.grids.front());
        if (smallest > 0.0) {
            ratio = nanosecondsPerFace(figures.grids.back()) / smallest;
        }
    }
    return {{"model load per face: largest / smallest writer grid", ratio, 1.5}};
}

std::string modelTable(const ModelFigures& figures) {
    std::string out =
        formatted("%-34s %10s %12s %14s\n", "model", "faces", "load ms", "ns per face");
    for (const ModelLoad& grid : figures.grids) {
        out += tableRow(grid) + "\n";
    }
    if (figures.hasDefaultModel) {
        out += tableRow(figures.defaultModel) +
               (figures.defaultModel.loadFailed ? "  (its load failed)\n" : "\n");
    } else {
        out += "default model " +
               (figures.defaultModelFile.empty() ? std::string("(no data folder)")
                                                 : figures.defaultModelFile) +
               " not found: skipped (give --data DIR or --model FILE)\n";
    }
    out += formatted("\nbest of %d load%s each\n\nGoals (ratios within this run)\n", figures.repeat,
                     figures.repeat == 1 ? "" : "s");
    return out + goalRows(modelGoals(figures), 52);
}

std::string modelJson(const ModelFigures& figures) {
    JsonDocument json = sectionJson("model");
    json["repeat"] = figures.repeat;
    json["quick"] = figures.quick;
    JsonDocument grids = JsonDocument::array();
    for (const ModelLoad& grid : figures.grids) {
        grids.push_back(loadJson(grid));
    }
    json["grids"] = grids;
    json["defaultModelFile"] = figures.defaultModelFile;
    // The key is present even when the model was skipped, with null as its value.
    json["defaultModel"] = figures.hasDefaultModel ? loadJson(figures.defaultModel) : nullptr;
    json["goals"] = goalsJson(modelGoals(figures));
    return jsonText(json);
}
