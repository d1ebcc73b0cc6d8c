#include "tools/lumivale-bench/twin_figures.h"

#include <string>

#include "scene/demo_state.h"
#include "scene/phase_table.h"
#include "tools/common/tool_session.h"

namespace {

void startTwinPhase(DemoState& demoState, bool showModel, int mode, int phase,
                    RendererChoice choice) {
    demoState = DemoState{};
    demoState.showModel = showModel;
    demoState.mode = mode;
    demoState.phase = phase;
    demoState.rendering.choice = choice;
}

double timedFrame(ToolSession& session) {
    const double start = secondsNow();
    session.renderFrame();
    return secondsNow() - start;
}

}  // namespace

bool measureTwinFrames(ToolSession& session, const FrameRun& run,
                       std::vector<TwinPhaseFigures>& figures) {
    for (const bool showModel : {false, true}) {
        for (const ModeEntry& modeRow : phaseTable()) {
            for (const PhaseEntry& phaseRow : modeRow.phases) {
                if (!phaseRow.twin) {
                    continue;  // fixed function in both renderers
                }
                const int mode = phaseRow.mode;
                const int phase = phaseRow.phase;
                std::vector<double> fixedSamples;
                std::vector<double> twinSamples;
                for (int i = 0; i < run.warmup + run.frames; ++i) {
                    startTwinPhase(session.demo(), showModel, mode, phase, RendererChoice::Fixed);
                    const double fixed = timedFrame(session);
                    startTwinPhase(session.demo(), showModel, mode, phase, RendererChoice::Twin);
                    const double twin = timedFrame(session);
                    if (session.demo().rendering.choice != RendererChoice::Twin) {
                        return false;
                    }
                    if (i >= run.warmup) {
                        fixedSamples.push_back(fixed);
                        twinSamples.push_back(twin);
                    }
                }
                figures.push_back(
                    {showModel, mode, phase, summarize(fixedSamples), summarize(twinSamples)});
            }
        }
    }
    return true;
}

void appendTwinGoals(const std::vector<TwinPhaseFigures>& figures, std::vector<Goal>& goals) {
    for (const TwinPhaseFigures& figure : figures) {
        const double fixed = figure.fixedFrame.median;
        const double ratio = fixed > 0.0 ? figure.twinFrame.median / fixed : 0.0 / 0.0;
        const double limit = figure.showModel && figure.mode == 5 ? 0.35 : 1.0;
        goals.push_back({std::string("twin ") + (figure.showModel ? "model" : "globe") + " " +
                             std::to_string(figure.mode) + "." + std::to_string(figure.phase) +
                             " frame / fixed frame",
                         ratio, limit});
    }
}
