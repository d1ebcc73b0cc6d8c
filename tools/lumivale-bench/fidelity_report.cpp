/*
 * Turns fidelity figures that have already been measured into three texts: a fixed-width table for
 * the terminal, a Markdown page and a JSON array. Nothing is measured or drawn here, and the rows
 * keep the order of the vector passed in. The Markdown page also works out the fidelity goals from
 * the same figures, so its verdicts and its rows cannot come from different runs.
 */
#include "tools/lumivale-bench/fidelity_report.h"

#include "tools/lumivale-bench/bench_report.h"

namespace {

// A table cell's text with its bars escaped, so that |fixed - twin| stays in its cell.
std::string inCell(const std::string& text) {
    // "mean |fixed - twin|" comes out as "mean \|fixed - twin\|"; every other character is copied
    // as it is.
    std::string cell;
    for (const char c : text) {
        cell += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return cell;
}

JsonDocument figuresJson(const DifferenceFigures& figures) {
    return {{"mean", jsonFigure(figures.mean)},
            {"max", figures.max},
            {"pixels", static_cast<long>(figures.pixels)}};
}

}  // namespace

std::string fidelityTable(const std::vector<FidelityFigures>& figures) {
    std::string out =
        "Fidelity: mean and largest |fixed - twin| of 255 over the object's pixels\n"
        "view   phase   none mean  max   cube mean  max   both mean  max\n";
    for (const FidelityFigures& figure : figures) {
        // The widths repeat those of the heading above, so both must change together. Padding on
        // each side of the dot keeps the dots of 2.3 and 2.10 in one column.
        out += formatted("%-6s %2d.%-2d  %9.2f %4d   %9.2f %4d   %9.2f %4d\n",
                         viewName(figure.showModel).c_str(), figure.mode, figure.phase,
                         figure.none.mean, figure.none.max, figure.cube.mean, figure.cube.max,
                         figure.both.mean, figure.both.max);
    }
    return out;
}

std::string fidelityMarkdown(const std::vector<FidelityFigures>& figures, int width, int height) {
    // formatted() holds one line; the paragraph is joined from pieces.
    std::string out =
        "# Fidelity of the fixed-function recipes\n\n"
        "How far each fix brings the fixed-function recipes to the shader twin: the mean and\n"
        "the largest |fixed - twin| per channel, of 255, over the pixels where either picture\n"
        "is not the background, at " +
        std::to_string(width) + " x " + std::to_string(height) +
        " in the start-up state of each phase (the figures\n"
        "the difference view shows). Fixes: none; the normalisation cube map (cube); the cube\n"
        "map and renormalised normal-map mipmap levels (both). Made by\n"
        "`lumivale-bench fidelity --markdown docs/fidelity.md` (`make docs`).\n\n";
    out += "| phase | none mean | none max | cube mean | cube max | both mean | both max |\n";
    out += "|---|---:|---:|---:|---:|---:|---:|\n";
    for (const FidelityFigures& figure : figures) {
        // Unlike the table for the terminal, the cells are not padded: Markdown aligns them by the
        // row of dashes.
        out += formatted("| %s %d.%d | %.2f | %d | %.2f | %d | %.2f | %d |\n",
                         viewName(figure.showModel).c_str(), figure.mode, figure.phase,
                         figure.none.mean, figure.none.max, figure.cube.mean, figure.cube.max,
                         figure.both.mean, figure.both.max);
    }
    std::vector<Goal> goals;
    // The two goals for phase 2.3 are added only when that phase is among the figures, so a
    // partial list gives fewer rows.
    appendFidelityGoals(figures, goals);
    out += "\n| goal | figure | limit | |\n|---|---:|---:|---|\n";
    for (const Goal& goal : goals) {
        // The verdict comes from the goal, not from the rounded text: a ratio of 1.004 is printed
        // as 1.00. A ratio with no difference to divide by can be infinite.
        out += formatted("| %s | %.2f | %.2f | %s |\n", inCell(goal.name).c_str(), goal.ratio,
                         goal.limit, goal.met() ? "met" : "missed");
    }
    return out;
}

JsonDocument fidelityJson(const std::vector<FidelityFigures>& figures) {
    // Made an array explicitly, so that an empty list of figures still gives an array.
    JsonDocument list = JsonDocument::array();
    for (const FidelityFigures& figure : figures) {
        list.push_back({{"view", viewName(figure.showModel)},
                        {"mode", figure.mode},
                        {"phase", figure.phase},
                        {"none", figuresJson(figure.none)},
                        {"cube", figuresJson(figure.cube)},
                        {"both", figuresJson(figure.both)}});
    }
    return list;
}
