/*
 * Turns the measured peaks of the memory section into goals, a printed table and a JSON document.
 * All three take their ratios from the same small helpers, and both the table and the JSON get
 * their goals from memoryGoals, so they rest on the same limit. The functions only read the
 * figures and keep nothing between calls.
 */
#include "tools/lumivale-bench/memory_report.h"

#include "tools/lumivale-bench/bench_report.h"

namespace {

constexpr double megabyte = 1e6;
// At the default side of 9000 the picture decodes to 243 MB, so the peak may reach 972 MB.
constexpr double peakLimit = 4.0;

// The kernel's ru_maxrss counts units of 1024 bytes on Linux, while the table divides by a decimal
// megabyte: 700000 becomes 716800000 bytes, printed as 716.8.
double peakBytes(const MemoryCase& run) {
    return double(run.peakKilobytes) * 1024.0;
}

// The peak over the decoded bytes; also counted from the baseline's peak, which shows what the
// picture itself costs beside the program, its libraries and the folder's own pictures.
double perDecodedByte(const MemoryFigures& figures, double bytes) {
    // NaN stands for a missing figure: nothing decoded, or bytes at zero or below, as when a case
    // peaks no higher than its baseline. Otherwise 716800000 bytes over 243000000 give 2.95.
    return figures.decodedBytes > 0 && bytes > 0.0 ? bytes / double(figures.decodedBytes)
                                                   : 0.0 / 0.0;
}

// The peak of the same view drawn with the folder's own pictures.
double baselineBytes(const MemoryFigures& figures, const MemoryCase& of) {
    // Matched by view rather than by position, since several picture cases can share one baseline.
    for (const MemoryCase& run : figures.cases) {
        if (!run.withPicture && run.showModel == of.showModel) {
            return peakBytes(run);
        }
    }
    // With no baseline nothing is subtracted, and the figure above baseline equals the plain one.
    return 0.0;
}

}  // namespace

std::vector<Goal> memoryGoals(const MemoryFigures& figures) {
    std::vector<Goal> goals;
    for (const MemoryCase& run : figures.cases) {
        if (run.withPicture) {
            goals.push_back({"peak resident set / decoded bytes, " + run.name,
                             perDecodedByte(figures, peakBytes(run)), peakLimit});
        }
    }
    return goals;
}

std::string memoryTable(const MemoryFigures& figures) {
    std::string out = formatted(
        "lumivale-render with a %d x %d colour JPEG (%.1f MB decoded)%s; peak resident set\n",
        figures.side, figures.side, double(figures.decodedBytes) / megabyte,
        figures.quick ? ", quick" : "");
    out += formatted("%-40s %10s %10s %16s\n", "", "MB", "/ decoded", "above baseline");
    for (const MemoryCase& run : figures.cases) {
        if (!run.withPicture) {
            out += formatted("%-40s %10.1f\n", run.name.c_str(), peakBytes(run) / megabyte);
            continue;
        }
        out += formatted("%-40s %10.1f %10.2f %16.2f\n", run.name.c_str(),
                         peakBytes(run) / megabyte, perDecodedByte(figures, peakBytes(run)),
                         perDecodedByte(figures, peakBytes(run) - baselineBytes(figures, run)));
    }
    out += "\npeak resident set / decoded bytes (target)\n";
    const std::vector<Goal> goals = memoryGoals(figures);
    size_t goal = 0;
    for (const MemoryCase& run : figures.cases) {
        // memoryGoals makes one goal for each picture case, in the order of the cases, so the
        // counter moves only on those. A different filter or order there would print ratios beside
        // the wrong names.
        if (run.withPicture && goal < goals.size()) {
            out += formatted("  %-44s %5.2f  (at most %.1f)  %s\n", run.name.c_str(),
                             goals[goal].ratio, goals[goal].limit,
                             goals[goal].met() ? "met" : "MISSED");
            ++goal;
        }
    }
    return out;
}

std::string memoryJson(const MemoryFigures& figures) {
    JsonDocument json = sectionJson("memory");
    json["side"] = figures.side;
    json["decodedBytes"] = figures.decodedBytes;
    json["quick"] = figures.quick;
    JsonDocument runs = JsonDocument::array();
    for (const MemoryCase& run : figures.cases) {
        JsonDocument item = {{"name", run.name},
                             {"view", viewName(run.showModel)},
                             {"withPicture", run.withPicture},
                             {"peakBytes", run.peakKilobytes * 1024}};
        // Baseline runs carry neither ratio key, so a reader of the JSON has to look at
        // withPicture first.
        if (run.withPicture) {
            item["perDecodedByte"] = jsonFigure(perDecodedByte(figures, peakBytes(run)));
            item["aboveBaselinePerDecodedByte"] =
                jsonFigure(perDecodedByte(figures, peakBytes(run) - baselineBytes(figures, run)));
        }
        runs.push_back(item);
    }
    json["runs"] = runs;
    json["goals"] = goalsJson(memoryGoals(figures));
    return jsonText(json);
}
