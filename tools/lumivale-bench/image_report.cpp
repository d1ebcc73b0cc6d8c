#include "tools/lumivale-bench/image_report.h"

#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/json_writer.h"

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
    JsonWriter json;
    json.beginObject();
    json.member("tool", "lumivale-bench");
    json.member("section", "images");
    json.member("width", figures.width);
    json.member("height", figures.height);
    json.member("runs", figures.runs);
    json.member("quick", figures.quick);
    json.key("timings");
    json.beginArray();
    for (const ImageTiming& timing : figures.timings) {
        json.beginObject();
        json.member("name", timing.name);
        json.member("medianMs", timing.time.median * milliseconds);
        json.member("fastestMs", timing.time.minimum * milliseconds);
        json.member("slowestMs", timing.time.maximum * milliseconds);
        json.member("runs", timing.time.count);
        json.endObject();
    }
    json.endArray();
    writeGoals(json, imageGoals(figures));
    json.endObject();
    return json.text();
}
