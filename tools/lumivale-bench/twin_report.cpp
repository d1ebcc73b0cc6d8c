/*
 * Turns the twin's figures into a text table and a JSON array, one row or object per phase in the
 * order given. Both take the medians, held in seconds, and write them in milliseconds. The pass
 * figures appear only for one-pass phases, since the others leave those summaries at zero.
 */
#include "tools/lumivale-bench/twin_report.h"

#include "tools/lumivale-bench/bench_report.h"

namespace {
constexpr double milliseconds = 1000.0;
}  // namespace

std::string twinTable(const std::vector<TwinPhaseFigures>& figures) {
    std::string out =
        "\nShader twin: median ms; in one-pass phases also the twin's pass and its floor's, each\n"
        "drawn alone to its end\n"
        "view   phase    fixed     twin twin/fixed   twin pass floor pass twin/floor\n";
    for (const TwinPhaseFigures& figure : figures) {
        // The widths follow the heading above and must change with it. A median of 0.0042 s prints
        // as 4.20; the ratio needs no conversion, as the unit cancels out.
        out += formatted("%-6s %2d.%-2d %8.2f %8.2f %10.2f", viewName(figure.showModel).c_str(),
                         figure.mode, figure.phase, figure.fixedFrame.median * milliseconds,
                         figure.twinFrame.median * milliseconds,
                         ratio(figure.twinFrame, figure.fixedFrame));
        if (figure.onePass) {
            out += formatted(" %11.2f %10.2f %10.2f", figure.twinPass.median * milliseconds,
                             figure.floorPass.median * milliseconds,
                             ratio(figure.twinPass, figure.floorPass));
        }
        out += "\n";
    }
    return out;
}

JsonDocument twinJson(const std::vector<TwinPhaseFigures>& figures) {
    JsonDocument list = JsonDocument::array();
    for (const TwinPhaseFigures& figure : figures) {
        JsonDocument phase = {{"view", viewName(figure.showModel)},
                              {"mode", figure.mode},
                              {"phase", figure.phase},
                              {"onePass", figure.onePass},
                              {"fixedFrameMs", jsonFigure(figure.fixedFrame.median * milliseconds)},
                              {"twinFrameMs", jsonFigure(figure.twinFrame.median * milliseconds)}};
        // For other phases the two members are absent rather than zero, so a reader must test
        // onePass or the key.
        if (figure.onePass) {
            phase["twinPassMs"] = jsonFigure(figure.twinPass.median * milliseconds);
            phase["floorPassMs"] = jsonFigure(figure.floorPass.median * milliseconds);
        }
        list.push_back(phase);
    }
    return list;
}
