#include "tools/lumivale-bench/bench_report.h"

#include <cstdarg>
#include <cstdio>

#include "tools/lumivale-bench/json_writer.h"
#include "tools/lumivale-bench/twin_report.h"

namespace {

constexpr double milliseconds = 1000.0;

std::string viewName(bool showModel) {
    return showModel ? "model" : "globe";
}

double fillOf(const BenchFigures& figures, bool showModel) {
    for (const ViewFill& fill : figures.fills) {
        if (fill.showModel == showModel) {
            return fill.fill.median;
        }
    }
    return 0.0;
}

double ratio(double numerator, double denominator) {
    return denominator > 0.0 ? numerator / denominator : 0.0 / 0.0;
}

void writeSummary(JsonWriter& json, const std::string& name, const Summary& summary) {
    json.key(name);
    json.beginObject();
    json.member("medianMs", summary.median * milliseconds);
    json.member("spreadMs", summary.spread() * milliseconds);
    json.member("minMs", summary.minimum * milliseconds);
    json.member("maxMs", summary.maximum * milliseconds);
    json.member("runs", summary.count);
    json.endObject();
}

}  // namespace

std::string formatted(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}

void writeGoals(JsonWriter& json, const std::vector<Goal>& goals) {
    json.key("goals");
    json.beginArray();
    for (const Goal& goal : goals) {
        json.beginObject();
        json.member("name", goal.name);
        json.member("ratio", goal.ratio);
        json.member("limit", goal.limit);
        json.member("met", goal.met());
        json.endObject();
    }
    json.endArray();
}

std::string benchTable(const BenchFigures& figures) {
    std::string out = formatted(
        "Frames at %dx%d: median ms over %d frames after %d warm-up (interquartile spread)\n"
        "renderer: %s\n\n",
        figures.width, figures.height, figures.frames, figures.warmup, figures.renderer.c_str());
    out += "view   phase passes   frame  (spread)   replay  (spread)  frame/replay  in fills\n";
    for (const PhaseFigures& phase : figures.phases) {
        const double fill = fillOf(figures, phase.showModel);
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
    if (loads.assimpError.empty()) {
        out += formatted("%-44s %9.2f\n", "assimp import, smooth normals and tangents",
                         loads.assimpImport.median * milliseconds);
    } else {
        out += "assimp import failed: " + loads.assimpError + "\n";
    }

    out += twinTable(figures.twinPhases);
    out += "\nGoals (ratios within this run)\n";
    int phaseGoals = 0;
    int phaseGoalsMet = 0;
    const std::vector<Goal> goals = benchGoals(figures);
    const Goal* worst = nullptr;
    for (const Goal& goal : goals) {
        if (goal.name.find("frame / replay") != std::string::npos) {
            ++phaseGoals;
            phaseGoalsMet += goal.met() ? 1 : 0;
            if (worst == nullptr || !(goal.ratio <= worst->ratio)) {
                worst = &goal;
            }
            continue;
        }
        out += formatted("  %-44s %6.2f  limit %4.2f  %s\n", goal.name.c_str(), goal.ratio,
                         goal.limit, goal.met() ? "met" : "MISSED");
    }
    if (worst != nullptr) {
        out += formatted("  %-44s %2d of %d phases met, worst %s at %.2f (limit 1.3)\n",
                         "frame / replay", phaseGoalsMet, phaseGoals, worst->name.c_str(),
                         worst->ratio);
    }
    return out;
}

std::string benchJson(const BenchFigures& figures) {
    JsonWriter json;
    json.beginObject();
    json.member("tool", "lumivale-bench");
    json.member("section", "frames");
    json.member("renderer", figures.renderer);
    json.member("width", figures.width);
    json.member("height", figures.height);
    json.member("frames", figures.frames);
    json.member("warmup", figures.warmup);
    json.member("repeat", figures.repeat);
    json.member("quick", figures.quick);

    json.key("phases");
    json.beginArray();
    for (const PhaseFigures& phase : figures.phases) {
        json.beginObject();
        json.member("view", viewName(phase.showModel));
        json.member("mode", phase.mode);
        json.member("phase", phase.phase);
        json.member("passes", phase.passes);
        writeSummary(json, "frame", phase.frame);
        writeSummary(json, "replay", phase.replay);
        json.member("frameOverReplay", ratio(phase.frame.median, phase.replay.median));
        json.member("replayInFills", ratio(phase.replay.median, fillOf(figures, phase.showModel)));
        json.endObject();
    }
    json.endArray();

    json.key("fill");
    json.beginObject();
    for (const ViewFill& fill : figures.fills) {
        writeSummary(json, viewName(fill.showModel), fill.fill);
    }
    json.endObject();

    const LoadFigures& loads = figures.loads;
    json.key("loads");
    json.beginObject();
    writeSummary(json, "startup", loads.startup);
    writeSummary(json, "construction", loads.construction);
    writeSummary(json, "firstFrame", loads.firstFrame);
    for (const NamedTiming& load : loads.loads) {
        writeSummary(json, load.name, load.time);
    }
    json.key("jpegDecodes");
    json.beginArray();
    for (const NamedTiming& file : loads.jpegFiles) {
        json.beginObject();
        json.member("file", file.name);
        json.member("medianMs", file.time.median * milliseconds);
        json.endObject();
    }
    json.endArray();
    json.member("jpegDecodeSumMs", loads.jpegDecodeSum * milliseconds);
    writeSummary(json, "strengthStepFrame", loads.strengthStepFrame);
    writeSummary(json, "regeneration", loads.regeneration);
    writeSummary(json, "heightMapRead", loads.heightMapRead);
    writeSummary(json, "conversion", loads.conversion);
    writeSummary(json, "upload", loads.upload);
    writeSummary(json, "heightMapDecode", loads.heightMapDecode);
    writeSummary(json, "modelGeometry", loads.modelGeometry);
    writeSummary(json, "assimpImport", loads.assimpImport);
    json.member("assimpVertices", static_cast<long>(loads.assimpVertices));
    if (!loads.assimpError.empty()) {
        json.member("assimpError", loads.assimpError);
    }
    json.endObject();

    writeTwinFigures(json, figures.twinPhases);
    writeGoals(json, benchGoals(figures));
    json.endObject();
    return json.text();
}
