/*
 * Times the frames of every phase in both views, and holds the helpers that other measurements
 * share for starting a phase and timing one frame. For each phase measureFrames resets the state,
 * warms up, counts the geometry passes of one frame, times whole frames and then times replays of
 * the same frame from a display list. The order matters: the replay list is recorded from the
 * state that the earlier steps leave.
 */
#include "tools/lumivale-bench/frame_figures.h"

#include <GL/gl.h>

#include "platform/input_state.h"
#include "scene/demo_state.h"
#include "scene/phase_table.h"
#include "scene/scene.h"
#include "tools/common/tool_session.h"

void startPhase(DemoState& demoState, bool showModel, int mode, int phase) {
    // Replaces the whole state, so the renderer, the fix and the live figures also return to their
    // defaults. Callers that want others set them after this call.
    demoState = DemoState{};
    demoState.showModel = showModel;
    demoState.mode = mode;
    demoState.phase = phase;
}

double timedFrame(ToolSession& session) {
    const double start = secondsNow();
    session.renderFrame();
    return secondsNow() - start;
}

namespace {

Summary timeFrames(ToolSession& session, int frames) {
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(timedFrame(session));
    }
    return summarize(samples);
}

// The frame compiled into a display list while it is drawn (so every query the frame makes
// sees the real state), then replayed: what is left is the pipeline's own work.
Summary timeReplays(ToolSession& session, const FrameRun& run) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    // Calls the scene directly and not the session, so the swap stays out of the list and out of
    // the replay times.
    session.scene().renderFrame();
    glEndList();
    // Waits for the recorded frame to finish, so that its work is not counted in the first replay.
    glFinish();
    std::vector<double> samples;
    for (int i = 0; i < run.warmup + run.frames; ++i) {
        const double start = secondsNow();
        glCallList(list);
        // OpenGL may return before the work is done; waiting here makes the sample cover the
        // drawing and not just the call.
        glFinish();
        // The first run.warmup replays are drawn but not kept: 10 and 60 give 70 replays and 60
        // samples.
        if (i >= run.warmup) {
            samples.push_back(secondsNow() - start);
        }
    }
    glDeleteLists(list, 1);
    return summarize(samples);
}

}  // namespace

void measureFrames(ToolSession& session, const FrameRun& run, BenchFigures& figures,
                   const Progress& progress) {
    int total = 0;
    for (const ModeEntry& modeRow : phaseTable()) {
        total += 2 * static_cast<int>(modeRow.phases.size());
    }
    int index = 0;
    for (const bool showModel : {false, true}) {
        for (const ModeEntry& modeRow : phaseTable()) {
            for (const PhaseEntry& phaseRow : modeRow.phases) {
                const int mode = phaseRow.mode;
                const int phase = phaseRow.phase;
                progress(viewName(showModel) + " mode " + std::to_string(mode) + " phase " +
                             std::to_string(phase),
                         ++index, total);
                startPhase(session.demo(), showModel, mode, phase);
                PhaseFigures figure;
                figure.showModel = showModel;
                figure.mode = mode;
                figure.phase = phase;
                for (int i = 0; i < run.warmup; ++i) {
                    session.renderFrame();
                }
                // geometryPasses keeps counting from frame to frame, so one frame's passes are the
                // difference around it. This frame is not timed.
                const long before = session.scene().geometryPasses;
                session.renderFrame();
                figure.passes = session.scene().geometryPasses - before;
                figure.frame = timeFrames(session, run.frames);
                figure.replay = timeReplays(session, run);
                figures.phases.push_back(figure);
                // The fill figures take the replay time of phase 1.3, which leaves out the work of
                // issuing the frame.
                if (mode == 1 && phase == 3) {
                    figures.fills.push_back({showModel, figure.replay});
                }
            }
        }
    }
}
