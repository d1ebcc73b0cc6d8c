/*
 * Turns a finished set of bench figures into the text table and the JSON document of the frames
 * section, and holds the formatting helpers that other sections share. Nothing is measured here:
 * benchTable and benchJson read the same const BenchFigures, in which the times are in seconds,
 * and scale them to milliseconds only on output. Both ask benchGoals for the goals, so their
 * verdicts come from one source. The table folds the per-phase goals into a single row, while the
 * JSON lists each goal separately.
 */
#include "tools/lumivale-bench/bench_report.h"

#include "tools/lumivale-bench/twin_report.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Factor from the seconds held in the figures to the milliseconds shown: a median of 0.0125 is
// printed as 12.50. Ratios are taken on the raw seconds, because the unit cancels out.
constexpr double milliseconds = 1000.0;

// Looks up the median fill time, in seconds, of the view with or without the model. The first
// match wins if a view is listed twice.
double fillOf(const BenchFigures& figures, bool showModel) {
    for (const ViewFill& fill : figures.fills) {
        if (fill.showModel == showModel) {
            return fill.fill.median;
        }
    }
    // A view without a fill figure yields zero, which the callers hand to ratio() as its second
    // argument.
    return 0.0;
}

// The shared shape of a timing in the JSON. The four times are scaled to milliseconds and pass
// through jsonFigure, while runs is a plain count and stays unscaled.
JsonDocument summaryJson(const Summary& summary) {
    return {{"medianMs", jsonFigure(summary.median * milliseconds)},
            {"spreadMs", jsonFigure(summary.spread() * milliseconds)},
            {"minMs", jsonFigure(summary.minimum * milliseconds)},
            {"maxMs", jsonFigure(summary.maximum * milliseconds)},
            {"runs", summary.count}};
}

}  // namespace

// Arguments must match the format as in printf, so a std::string has to be passed through c_str().
// The header's format attribute lets the compiler check this.
std::string formatted(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf never writes past the buffer and ends the text with a zero byte, so a longer
    // result is cut, including any newline at its end. Text of unbounded length is better appended
    // to the string directly, as benchTable does with assimpError and fixesTable.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}

std::string goalRows(const std::vector<Goal>& goals, int nameWidth) {
    std::string rows;
    for (const Goal& goal : goals) {
        rows += formatted("  %-*s %6.2f  limit %4.2f  %s\n", nameWidth, goal.name.c_str(),
                          goal.ratio, goal.limit, goal.met() ? "met" : "MISSED");
    }
    return rows;
}

JsonDocument goalsJson(const std::vector<Goal>& goals) {
    // Starting from an explicit array makes an empty goal list come out as an empty array instead
    // of null.
    JsonDocument list = JsonDocument::array();
    for (const Goal& goal : goals) {
        list.push_back({{"name", goal.name},
                        {"ratio", jsonFigure(goal.ratio)},
                        {"limit", jsonFigure(goal.limit)},
                        {"met", goal.met()}});
    }
    return list;
}

JsonDocument sectionJson(const char* section) {
    JsonDocument json;
    json["tool"] = "lumivale-bench";
    json["section"] = section;
    return json;
}

int goalsMet(const std::vector<Goal>& goals) {
    int met = 0;
    for (const Goal& goal : goals) {
        met += goal.met() ? 1 : 0;
    }
    return met;
}

// Two met goals out of three give "2 of 3 goals met", and an empty list gives "0 of 0 goals met".
std::string goalTally(const std::vector<Goal>& goals) {
    return std::to_string(goalsMet(goals)) + " of " + std::to_string(goals.size()) + " goals met";
}

// Builds the table from top to bottom: phases, fills, loads, the twin's table, the fixes' table
// and then the goals. The column headings are literal text, so a changed width in a row format
// needs the same change in its heading.
std::string benchTable(const BenchFigures& figures) {
    std::string out = formatted(
        "Frames at %dx%d: median ms over %d frames after %d warm-up (interquartile spread)\n"
        "renderer: %s\n\n",
        figures.width, figures.height, figures.frames, figures.warmup, figures.renderer.c_str());
    out += "view   phase passes   frame  (spread)   replay  (spread)  frame/replay  in fills\n";
    for (const PhaseFigures& phase : figures.phases) {
        const double fill = fillOf(figures, phase.showModel);
        // Mode and phase are joined by a dot, so mode 2, phase 1 reads 2.1. The last two columns
        // are ratios of medians: the frame against its replay, then the replay against one fill of
        // the same view.
        out += formatted("%-6s %2d.%-2d %6ld %8.2f  (%6.2f) %8.2f  (%6.2f) %10.2f %9.2f\n",
                         viewName(phase.showModel).c_str(), phase.mode, phase.phase, phase.passes,
                         phase.frame.median * milliseconds, phase.frame.spread() * milliseconds,
                         phase.replay.median * milliseconds, phase.replay.spread() * milliseconds,
                         ratio(phase.frame.median, phase.replay.median),
                         ratio(phase.replay.median, fill));
    }
    out += "\nfill (one untextured pass of the view, replayed):";
    for (const ViewFill& fill : figures.fills) {
        out += formatted(" %s %.2f ms", viewName(fill.showModel).c_str(),
                         fill.fill.median * milliseconds);
    }

    const LoadFigures& loads = figures.loads;
    out += formatted("\n\nLoads: median ms of %d runs after one untimed\n", figures.repeat);
    out += formatted("%-44s %9.2f\n", "start-up to the end of the first frame",
                     loads.startup.median * milliseconds);
    out += formatted("  %-42s %9.2f\n", "scene construction",
                     loads.construction.median * milliseconds);
    for (const NamedTiming& load : loads.loads) {
        out += formatted("  %-42s %9.2f\n", load.name.c_str(), load.time.median * milliseconds);
    }
    out += formatted("  %-42s %9.2f\n", "first frame", loads.firstFrame.median * milliseconds);
    out += "plain libjpeg decodes\n";
    for (const NamedTiming& file : loads.jpegFiles) {
        out += formatted("  %-42s %9.2f\n", file.name.c_str(), file.time.median * milliseconds);
    }
    out += formatted("  %-42s %9.2f\n", "sum", loads.jpegDecodeSum * milliseconds);
    out += formatted("%-44s %9.2f\n", "mode-2 strength step (whole frame)",
                     loads.strengthStepFrame.median * milliseconds);
    // The indentation shows which step a time belongs to, and the name column shrinks to match:
    // 44, then 2 + 42, then 4 + 40 characters. The figures therefore stay in one column at each
    // depth.
    out += formatted("  %-42s %9.2f\n", "normal-map regeneration (height map kept)",
                     loads.regeneration.median * milliseconds);
    out += formatted("    %-40s %9.2f\n", "a load's read of the height map",
                     loads.heightMapRead.median * milliseconds);
    out += formatted("    %-40s %9.2f\n", "conversion to a normal map",
                     loads.conversion.median * milliseconds);
    out += formatted("    %-40s %9.2f\n", "fitting and GL upload with mipmaps",
                     loads.upload.median * milliseconds);
    out += formatted("  %-42s %9.2f\n", "height-map decode (plain libjpeg)",
                     loads.heightMapDecode.median * milliseconds);
    out += formatted("%-44s %9.2f\n", "model: reader, normals, tangents (no textures)",
                     loads.modelGeometry.median * milliseconds);
    // An empty error text is the sign that the import worked. Otherwise the reason takes the place
    // of the time, and the rest of the table still follows.
    if (loads.assimpError.empty()) {
        out += formatted("%-44s %9.2f\n", "assimp import, smooth normals and tangents",
                         loads.assimpImport.median * milliseconds);
    } else {
        out += "assimp import failed: " + loads.assimpError + "\n";
    }

    out += twinTable(figures.twinPhases);
    out += "\n" + figures.fixesTable;
    out += "\nGoals (ratios within this run)\n";
    int phaseGoals = 0;
    int phaseGoalsMet = 0;
    // The list must stay in a named variable, because worst points into it until the last row is
    // written.
    const std::vector<Goal> goals = benchGoals(figures);
    const Goal* worst = nullptr;
    for (const Goal& goal : goals) {
        // Phase goals are recognised by this piece of their name alone, so renaming them in
        // benchGoals would turn the single summary row back into one row per phase.
        if (goal.name.find("frame / replay") != std::string::npos) {
            ++phaseGoals;
            phaseGoalsMet += goal.met() ? 1 : 0;
            // The first phase goal starts the search and a higher ratio replaces it. With 1.10,
            // 1.25 and 1.25 the second is kept, since a tie does not replace.
            if (worst == nullptr || !(goal.ratio <= worst->ratio)) {
                worst = &goal;
            }
            continue;
        }
        out += formatted("  %-44s %6.2f  limit %4.2f  %s\n", goal.name.c_str(), goal.ratio,
                         goal.limit, goal.met() ? "met" : "MISSED");
    }
    // Without phase goals there is no row. The limit here is literal text and not worst->limit, so
    // it has to change together with the limit of the phase goals.
    if (worst != nullptr) {
        out += formatted("  %-44s %2d of %d phases met, worst %s at %.2f (limit 1.3)\n",
                         "frame / replay", phaseGoalsMet, phaseGoals, worst->name.c_str(),
                         worst->ratio);
    }
    return out;
}

std::string benchJson(const BenchFigures& figures) {
    JsonDocument json = sectionJson("frames");
    json["renderer"] = figures.renderer;
    json["width"] = figures.width;
    json["height"] = figures.height;
    json["frames"] = figures.frames;
    json["warmup"] = figures.warmup;
    json["repeat"] = figures.repeat;
    json["quick"] = figures.quick;

    JsonDocument phases = JsonDocument::array();
    for (const PhaseFigures& phase : figures.phases) {
        phases.push_back(
            {{"view", viewName(phase.showModel)},
             {"mode", phase.mode},
             {"phase", phase.phase},
             {"passes", phase.passes},
             {"frame", summaryJson(phase.frame)},
             {"replay", summaryJson(phase.replay)},
             {"frameOverReplay", jsonFigure(ratio(phase.frame.median, phase.replay.median))},
             {"replayInFills",
              jsonFigure(ratio(phase.replay.median, fillOf(figures, phase.showModel)))}});
    }
    json["phases"] = phases;

    // Keyed by view name, so a second fill of the same view would replace the first here, while
    // fillOf would still use the first.
    JsonDocument fill = JsonDocument::object();
    for (const ViewFill& view : figures.fills) {
        fill[viewName(view.showModel)] = summaryJson(view.fill);
    }
    json["fill"] = fill;

    const LoadFigures& loads = figures.loads;
    JsonDocument loadsJson;
    loadsJson["startup"] = summaryJson(loads.startup);
    loadsJson["construction"] = summaryJson(loads.construction);
    loadsJson["firstFrame"] = summaryJson(loads.firstFrame);
    // The measured names become keys beside the fixed ones. A load must not share a name with a
    // fixed key: "startup" would overwrite the entry above, and "upload" would itself be
    // overwritten below.
    for (const NamedTiming& load : loads.loads) {
        loadsJson[load.name] = summaryJson(load.time);
    }
    // An array rather than an object, so files of the same name each keep their own entry.
    JsonDocument jpegDecodes = JsonDocument::array();
    for (const NamedTiming& file : loads.jpegFiles) {
        jpegDecodes.push_back(
            {{"file", file.name}, {"medianMs", jsonFigure(file.time.median * milliseconds)}});
    }
    loadsJson["jpegDecodes"] = jpegDecodes;
    loadsJson["jpegDecodeSumMs"] = jsonFigure(loads.jpegDecodeSum * milliseconds);
    loadsJson["strengthStepFrame"] = summaryJson(loads.strengthStepFrame);
    loadsJson["regeneration"] = summaryJson(loads.regeneration);
    loadsJson["heightMapRead"] = summaryJson(loads.heightMapRead);
    loadsJson["conversion"] = summaryJson(loads.conversion);
    loadsJson["upload"] = summaryJson(loads.upload);
    loadsJson["heightMapDecode"] = summaryJson(loads.heightMapDecode);
    loadsJson["modelGeometry"] = summaryJson(loads.modelGeometry);
    loadsJson["assimpImport"] = summaryJson(loads.assimpImport);
    loadsJson["assimpVertices"] = loads.assimpVertices;
    // The member exists only after a failed import. The assimpImport and assimpVertices members
    // are written in both cases, so a reader of the JSON should look for assimpError before using
    // them.
    if (!loads.assimpError.empty()) {
        loadsJson["assimpError"] = loads.assimpError;
    }
    json["loads"] = loadsJson;

    json["twin"] = twinJson(figures.twinPhases);
    json["fixes"] = figures.fixesJson;
    json["goals"] = goalsJson(benchGoals(figures));
    return jsonText(json);
}
