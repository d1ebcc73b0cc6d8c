#include "tools/lumivale-bench/fidelity_figures.h"

#include "scene/demo_state.h"
#include "scene/phase_table.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/frame_figures.h"

namespace {

std::string phaseName(const FidelityFigures& figure) {
    return phaseLabel(figure.showModel, figure.mode, figure.phase);
}

// Where a fix's figures are held.
DifferenceFigures FidelityFigures::*withFix(FixChoice fix) {
    switch (fix) {
        case FixChoice::CubeMap:
            return &FidelityFigures::cube;
        case FixChoice::CubeMapAndLevels:
            return &FidelityFigures::both;
        case FixChoice::None:
        default:
            return &FidelityFigures::none;
    }
}

const FidelityFigures* find(const std::vector<FidelityFigures>& figures, bool showModel, int mode,
                            int phase) {
    for (const FidelityFigures& figure : figures) {
        if (figure.showModel == showModel && figure.mode == mode && figure.phase == phase) {
            return &figure;
        }
    }
    return nullptr;
}

// Unlike the timing goals' ratio: no difference with none is a tie when there is none with both
// either, and an infinite loss when there is.
double differenceRatio(double numerator, double denominator) {
    return denominator > 0.0 ? numerator / denominator : (numerator > 0.0 ? 1.0 / 0.0 : 1.0);
}

}  // namespace

bool measurePhaseFidelity(ToolSession& session, bool showModel, int mode, int phase, FixChoice fix,
                          DifferenceFigures& figures) {
    DemoState& state = session.demo();
    startPhase(state, showModel, mode, phase);
    state.rendering.choice = RendererChoice::Difference;
    state.fixes.choice = fix;
    // A camera first used renormalises its basis in its first frame, which may move the view
    // by a rounding step: that frame goes by without figures, the next one takes them (a new
    // phase or fix is measured in its first frame with figures).
    state.rendering.liveFigures = false;
    session.renderFrame();
    state.rendering.liveFigures = true;
    session.renderFrame();
    const std::optional<DifferenceFigures>& taken = session.scene().differenceFigures();
    if (state.rendering.choice != RendererChoice::Difference || !taken ||
        (usesCubeMap(fix) && !session.caps().hasCubeMap)) {
        return false;
    }
    figures = *taken;
    return true;
}

bool measureFidelity(ToolSession& session, std::vector<FidelityFigures>& figures,
                     const Progress& progress, std::string& error) {
    int total = 0;
    for (const ModeEntry& modeRow : phaseTable()) {
        for (const PhaseEntry& phaseRow : modeRow.phases) {
            total += phaseRow.twin ? 2 : 0;
        }
    }
    int index = 0;
    for (const bool showModel : {false, true}) {
        for (const ModeEntry& modeRow : phaseTable()) {
            for (const PhaseEntry& phaseRow : modeRow.phases) {
                if (!phaseRow.twin) {
                    continue;  // fixed function in both renderers: nothing to compare
                }
                FidelityFigures figure;
                figure.showModel = showModel;
                figure.mode = phaseRow.mode;
                figure.phase = phaseRow.phase;
                progress("fidelity " + phaseName(figure), ++index, total);
                for (const FixChoice fix : everyFixChoice) {
                    if (!measurePhaseFidelity(session, showModel, figure.mode, figure.phase, fix,
                                              figure.*withFix(fix))) {
                        error = std::string("the difference of ") + phaseName(figure) +
                                " with the fix '" + fixName(fix) +
                                "' cannot be drawn here: it needs the shader twin and cube maps";
                        return false;
                    }
                }
                figures.push_back(figure);
            }
        }
    }
    return true;
}

void appendFidelityGoals(const std::vector<FidelityFigures>& figures, std::vector<Goal>& goals) {
    if (const FidelityFigures* globe = find(figures, false, 2, 3)) {
        goals.push_back({"fidelity globe 2.3 mean |fixed - twin| with the cube map (of 255)",
                         globe->cube.mean, 1.0});
    }
    for (const FidelityFigures& figure : figures) {
        goals.push_back({"fidelity " + phaseName(figure) + " mean with both fixes / with none",
                         differenceRatio(figure.both.mean, figure.none.mean), 1.0});
    }
    if (const FidelityFigures* model = find(figures, true, 2, 3)) {
        goals.push_back({"fidelity model 2.3 mean |fixed - twin| with both fixes (of 255)",
                         model->both.mean, 2.5});
    }
}
