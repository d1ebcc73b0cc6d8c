#include "tools/lumivale-bench/image_report.h"

#include "tools/lumivale-bench/bench_report.h"

namespace {

constexpr double milliseconds = 1000.0;

struct ImageRatio {
    const char* measured;
    const char* reference;
    double limit;
};

const ImageRatio imageRatios[] = {
    {"makeNormalMap, grey", "libjpeg decode, grey", 1.0},
    {"makeNormalMap, colour", "libjpeg decode, colour", 1.0},
    {"loadNormalMap, grey", "libjpeg decode, grey", 2.5},
    {"loadNormalMap, colour", "libjpeg decode, colour", 2.5},
    {"readBmp, 24-bit", "stb_image, same BMP", 1.0},
    {"readTga, 24-bit", "stb_image, same TGA", 1.0},
};

double medianOf(const ImageFigures& figures, const std::string& name) {
    for (const ImageTiming& timing : figures.timings) {
        if (timing.name == name) {
            return timing.time.median;
        }
    }
    return 0.0;
}

}  // namespace

std::vector<Goal> imageGoals(const ImageFigures& figures) {
    std::vector<Goal> goals;
    for (const ImageRatio& ratio : imageRatios) {
        const double reference = medianOf(figures, ratio.reference);
        goals.push_back(
            {std::string(ratio.measured) + " / " + ratio.reference,
             reference > 0.0 ? medianOf(figures, ratio.measured) / reference : 0.0 / 0.0,
             ratio.limit});
    }
    return goals;
}

std::string imageTable(const ImageFigures& figures) {
    std::string out = formatted("%d x %d, %d rounds after one warm-up round; milliseconds\n",
                                figures.width, figures.height, figures.runs);
    out += formatted("%-26s %9s %9s %9s\n", "", "median", "fastest", "slowest");
    for (const ImageTiming& timing : figures.timings) {
        out += formatted("%-26s %9.2f %9.2f %9.2f\n", timing.name.c_str(),
                         timing.time.median * milliseconds, timing.time.minimum * milliseconds,
                         timing.time.maximum * milliseconds);
    }
    out += "\nratios of medians (target)\n";
    const std::vector<Goal> goals = imageGoals(figures);
    for (size_t i = 0; i < goals.size(); ++i) {
        out += formatted("  %-22s / %-23s %5.2f  (at most %.1f)  %s\n", imageRatios[i].measured,
                         imageRatios[i].reference, goals[i].ratio, goals[i].limit,
                         goals[i].met() ? "met" : "MISSED");
    }
    return out;
}

std::string imageJson(const ImageFigures& figures) {
    JsonDocument json = sectionJson("images");
    json["width"] = figures.width;
    json["height"] = figures.height;
    json["runs"] = figures.runs;
    json["quick"] = figures.quick;
    JsonDocument timings = JsonDocument::array();
    for (const ImageTiming& timing : figures.timings) {
        timings.push_back({{"name", timing.name},
                           {"medianMs", jsonFigure(timing.time.median * milliseconds)},
                           {"fastestMs", jsonFigure(timing.time.minimum * milliseconds)},
                           {"slowestMs", jsonFigure(timing.time.maximum * milliseconds)},
                           {"runs", timing.time.count}});
    }
    json["timings"] = timings;
    json["goals"] = goalsJson(imageGoals(figures));
    return jsonText(json);
}
