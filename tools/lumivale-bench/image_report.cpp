/*
 * Turns one set of image timings into a list of goals, a text table and a JSON section. A fixed
 * list of ratios names a measured timing and the timings it is divided by; imageGoals looks up
 * their medians by name and forms the quotients. The table and the JSON both call it, so they show
 * the same ratios, and nothing is kept between calls. The names in the list must match the timing
 * names exactly, because a string comparison is the only link between them.
 */
#include "tools/lumivale-bench/image_report.h"

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_report.h"

namespace {

// Applied only when a time is shown or exported: 0.0125 becomes 12.50 in the table. The ratios use
// the unscaled medians.
constexpr double milliseconds = 1000.0;

// A timing against the sum of one or more others.
struct ImageRatio {
    const char* measured;
    // Their medians are added up before the division, so all of them must be present for the ratio
    // to count.
    std::vector<const char*> references;
    double limit;
};

// loadNormalMap reads, converts and stores: it is held against a decode, a conversion and a
// store of level 0, which it cannot do without (the mipmap levels are what it adds).
const ImageRatio imageRatios[] = {
    {"makeNormalMap, grey", {"libjpeg decode, grey"}, 1.0},
    {"makeNormalMap, colour", {"libjpeg decode, colour"}, 1.0},
    {"loadNormalMap, grey", {"libjpeg decode, grey", "makeNormalMap, grey", "level-0 store"}, 1.3},
    {"loadNormalMap, colour",
     {"libjpeg decode, colour", "makeNormalMap, colour", "level-0 store"},
     1.3},
    {"readBmp, 24-bit", {"stb_image, same BMP"}, 1.0},
    {"readTga, 24-bit", {"stb_image, same TGA"}, 1.0},
};

// Several names are joined and bracketed so that the goal reads as one quotient, "A / (B + C)"; a
// single name stays bare.
std::string referenceName(const ImageRatio& ratio) {
    std::string name;
    for (const char* reference : ratio.references) {
        name += (name.empty() ? "" : " + ") + std::string(reference);
    }
    return ratio.references.size() > 1 ? "(" + name + ")" : name;
}

// The first timing with the name is taken. 0.0 means not found, which is why imageGoals accepts a
// reference only when its median is above zero.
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
        // A yardstick without its figure makes the goal unmet, not easier.
        double reference = 0.0;
        bool complete = true;
        for (const char* name : ratio.references) {
            const double median = medianOf(figures, name);
            complete = complete && median > 0.0;
            reference += median;
        }
        // With a decode of 10 ms, a conversion of 20 ms and a store of 5 ms, a load of 42 ms gives
        // 42 / 35 = 1.2, within a limit of 1.3. An incomplete reference gives 0.0 / 0.0, a NaN,
        // for which no "at most" comparison holds.
        goals.push_back({std::string(ratio.measured) + " / " + referenceName(ratio),
                         complete ? medianOf(figures, ratio.measured) / reference : 0.0 / 0.0,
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
    for (const Goal& goal : goals) {
        out += formatted("  %-88s %5.2f  (at most %.1f)  %s\n", goal.name.c_str(), goal.ratio,
                         goal.limit, goal.met() ? "met" : "MISSED");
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
