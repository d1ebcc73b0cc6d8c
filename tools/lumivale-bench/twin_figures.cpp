#include "tools/lumivale-bench/twin_figures.h"

#include <GL/gl.h>

#include <string>

#include "geometry/matrix4.h"
#include "gl/texture.h"
#include "model_gl/model3ds.h"
#include "scene/demo_state.h"
#include "scene/phase_table.h"
#include "scene/twin/twin_frame.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/frame_figures.h"
#include "tools/lumivale-bench/twin_floor.h"

namespace {

void startTwinPhase(DemoState& demoState, bool showModel, int mode, int phase,
                    RendererChoice choice) {
    startPhase(demoState, showModel, mode, phase);
    demoState.rendering.choice = choice;
}

// What the scene lit its last frame with: the light it kept and the eye of the view matrix it
// leaves loaded.
TwinLighting lightingOfLastFrame(const DemoState& state) {
    Matrix4 view;
    glGetFloatv(GL_MODELVIEW_MATRIX, view.m);
    const Matrix4 world = view.inverse();
    return {state.showModel ? state.modelLightPosition : state.globeLightPosition,
            Vector3(world.m[12], world.m[13], world.m[14]), state.ambient, state.specular,
            state.specularExponent};
}

// A pass drawn alone, over the frame's picture, to its end.
double timedPass(const std::function<void()>& draw) {
    glFinish();
    const double start = secondsNow();
    draw();
    glFinish();
    return secondsNow() - start;
}

}  // namespace

bool measureTwinFrames(ToolSession& session, const FrameRun& run,
                       std::vector<TwinPhaseFigures>& figures) {
    // The scene's own twin first: where the context cannot have one, its frame falls back to
    // fixed function and the demo state says why.
    startTwinPhase(session.demo(), false, 2, 1, RendererChoice::Twin);
    session.renderFrame();
    if (session.demo().rendering.choice != RendererChoice::Twin) {
        return false;
    }
    // The bench's own twin, floor and copies of the scene's textured objects, for the passes;
    // what goes wrong goes to standard error.
    RecordingReport report(RecordingReport::Echo::StandardError);
    TwinBuild built =
        TwinRenderer::build({session.headless(), session.caps(), shadingLanguageVersion(), report});
    std::unique_ptr<TwinFloor> floor = TwinFloor::build(session.headless(), session.caps(), report);
    Model3ds model(session.files().model, ModelOptions{}, session.caps(), report);
    Texture base;
    Texture normalMap;
    if (!built.renderer || !floor ||
        !base.load(session.files().globeTexture, TextureOptions{}, session.caps(), report) ||
        !normalMap.loadNormalMap(session.files().globeHeightMap, NormalMapOptions{}, session.caps(),
                                 report) ||
        report.failed()) {
        return false;
    }
    const DemoState defaults;
    const GlobeSurface globe{normalMap.name(), base.name(), defaults.divisionN, defaults.divisionM};
    floor->setGlobe(globe);
    floor->setModel(model);
    TwinRenderer& twin = *built.renderer;

    for (const bool showModel : {false, true}) {
        const View view = showModel ? View::Model : View::Globe;
        for (const ModeEntry& modeRow : phaseTable()) {
            for (const PhaseEntry& phaseRow : modeRow.phases) {
                if (!phaseRow.twin) {
                    continue;  // fixed function in both renderers
                }
                const TwinTerm term = *phaseRow.twin;
                const int mode = phaseRow.mode;
                const int phase = phaseRow.phase;
                DemoState& state = session.demo();
                startTwinPhase(state, showModel, mode, phase, RendererChoice::Fixed);
                const bool onePass =
                    passCount(recipeFor(phaseRow, view, session.caps()), state) == 1;
                std::vector<double> fixedSamples, twinSamples, twinPasses, floorPasses;
                for (int i = 0; i < run.warmup + run.frames; ++i) {
                    startTwinPhase(state, showModel, mode, phase, RendererChoice::Fixed);
                    const double fixed = timedFrame(session);
                    startTwinPhase(state, showModel, mode, phase, RendererChoice::Twin);
                    const double twinFrame = timedFrame(session);
                    if (state.rendering.choice != RendererChoice::Twin) {
                        return false;
                    }
                    double twinPass = 0.0;
                    double floorPass = 0.0;
                    if (onePass) {
                        const TwinLighting lighting = lightingOfLastFrame(state);
                        twinPass = timedPass([&] {
                            showModel ? twin.drawModel(term, model, lighting)
                                      : twin.drawGlobe(term, globe, lighting);
                        });
                        floorPass = timedPass([&] {
                            showModel ? floor->drawModel(term, lighting)
                                      : floor->drawGlobe(term, lighting);
                        });
                    }
                    if (i >= run.warmup) {
                        fixedSamples.push_back(fixed);
                        twinSamples.push_back(twinFrame);
                        if (onePass) {
                            twinPasses.push_back(twinPass);
                            floorPasses.push_back(floorPass);
                        }
                    }
                }
                TwinPhaseFigures figure;
                figure.showModel = showModel;
                figure.mode = mode;
                figure.phase = phase;
                figure.fixedFrame = summarize(fixedSamples);
                figure.twinFrame = summarize(twinSamples);
                figure.onePass = onePass;
                if (onePass) {
                    figure.twinPass = summarize(twinPasses);
                    figure.floorPass = summarize(floorPasses);
                }
                figures.push_back(figure);
            }
        }
    }
    return true;
}

void appendTwinGoals(const std::vector<TwinPhaseFigures>& figures, std::vector<Goal>& goals) {
    for (const TwinPhaseFigures& figure : figures) {
        const std::string name = "twin " + phaseLabel(figure.showModel, figure.mode, figure.phase);
        // The model's multi-pass mode 5 costs the fixed recipe several passes the twin does in
        // one; a one-pass phase can at best tie with one fixed pass, and never be slower.
        const double limit = figure.showModel && figure.mode == 5 && !figure.onePass ? 0.35 : 1.0;
        goals.push_back(
            {name + " frame / fixed frame", ratio(figure.twinFrame, figure.fixedFrame), limit});
        // The floor draws the same picture with the least a program needs; the two passes are
        // timed alike, each alone and to its end.
        if (figure.onePass) {
            goals.push_back(
                {name + " pass / floor pass", ratio(figure.twinPass, figure.floorPass), 1.1});
        }
    }
}
