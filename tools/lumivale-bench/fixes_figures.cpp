/*
 * Measures what the fixes cost in time and reports it as goals, a table and JSON. measureFixes
 * walks every phase of both views: it times the fixed-function frame with and without the fixes
 * and, where the phase has a twin, the difference view with and without its live figures. It then
 * times the build of the globe's normal map with both kinds of mipmap levels. The two sides of
 * each comparison are sampled in turn, so that a slow spell on the machine falls on both. The
 * reporting functions only read the finished figures.
 */
#include "tools/lumivale-bench/fixes_figures.h"

#include <numeric>
#include <string>

#include "gl/texture.h"
#include "platform/load_report.h"
#include "scene/demo_state.h"
#include "scene/phase_table.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/frame_figures.h"

namespace {

// The figures are held in seconds and multiplied by this only when written out: 0.0021 becomes
// 2.10 ms.
constexpr double milliseconds = 1000.0;

// Frames without and with both fixes in turn, so that both see the same load on the machine.
// The levels are made again when the fix changes, in the first frame after it: that frame is
// drawn untimed before each timed one, so every timed frame follows the same kind of frame.
FixesPhaseFigures timeFixedFrames(ToolSession& session, const FrameRun& run, bool showModel,
                                  int mode, int phase) {
    FixesPhaseFigures figure{showModel, mode, phase, {}, {}};
    DemoState& state = session.demo();
    // Resets the whole demo state, so nothing set for the phase before leaks into this one; the
    // fix has to be chosen after it.
    startPhase(state, showModel, mode, phase);
    for (int i = 0; i < run.warmup; ++i) {
        session.renderFrame();
    }
    std::vector<double> without;
    std::vector<double> with;
    // Each pass draws four frames and times two of them: 60 frames in the run give 60 samples for
    // either side out of 240 drawn.
    for (int i = 0; i < run.frames; ++i) {
        for (const FixChoice fix : {FixChoice::None, FixChoice::CubeMapAndLevels}) {
            state.fixes.choice = fix;
            session.renderFrame();
            (fix == FixChoice::None ? without : with).push_back(timedFrame(session));
        }
    }
    figure.without = summarize(without);
    figure.with = summarize(with);
    return figure;
}

// The mean frame: the figures are taken in a few frames a second only, which a median would
// never show.
double meanFrame(const std::vector<double>& samples) {
    // With 59 frames of 2 ms and one of 62 ms the mean is 3 ms, while the median stays at 2 ms and
    // hides the slow one. No samples give 0 instead of a division by zero.
    return samples.empty() ? 0.0
                           : std::accumulate(samples.begin(), samples.end(), 0.0) /
                                 static_cast<double>(samples.size());
}

}  // namespace

// Appends to figures.phases as it goes, so after a false return the phases measured up to then are
// still in it, while the means and the build times are not yet filled in.
bool measureFixes(ToolSession& session, const FrameRun& run, int repeat, FixesFigures& figures,
                  const Progress& progress) {
    // Checked before anything is drawn, since the frames with both fixes need the cube map.
    if (!session.caps().hasCubeMap) {
        return false;
    }
    int total = 0;
    for (const ModeEntry& modeRow : phaseTable()) {
        // Each phase counts twice, once for each view. The progress line shows total + 1 steps,
        // because the normal map's build is one more step after the phases.
        total += 2 * static_cast<int>(modeRow.phases.size());
    }
    int index = 0;
    // These gather the samples of every twin phase in both views, so the difference view ends with
    // one mean for each side and not one for each phase.
    std::vector<double> withFigures;
    std::vector<double> withoutFigures;
    for (const bool showModel : {false, true}) {
        for (const ModeEntry& modeRow : phaseTable()) {
            for (const PhaseEntry& phaseRow : modeRow.phases) {
                progress("fixes " + phaseLabel(showModel, phaseRow.mode, phaseRow.phase), ++index,
                         total + 1);
                figures.phases.push_back(
                    timeFixedFrames(session, run, showModel, phaseRow.mode, phaseRow.phase));
                if (!phaseRow.twin) {
                    continue;
                }
                // The difference view, frame by frame with and without its figures.
                DemoState& state = session.demo();
                // timeFixedFrames leaves both fixes chosen. Starting the phase again drops that
                // choice before the difference view is set, so the fixes' cost stays out of these
                // samples.
                startPhase(state, showModel, phaseRow.mode, phaseRow.phase);
                state.rendering.choice = RendererChoice::Difference;
                for (int i = 0; i < run.warmup; ++i) {
                    session.renderFrame();
                }
                // Read back after the warm-up frames, because drawing can move the choice off the
                // difference view. Timing would then measure another renderer under this name.
                if (state.rendering.choice != RendererChoice::Difference) {
                    return false;
                }
                // The two settings alternate frame by frame, without the untimed frame that a
                // change of fix needs, as only the taking of figures is switched.
                for (int i = 0; i < run.frames; ++i) {
                    state.rendering.liveFigures = true;
                    withFigures.push_back(timedFrame(session));
                    state.rendering.liveFigures = false;
                    withoutFigures.push_back(timedFrame(session));
                }
            }
        }
    }
    figures.differenceWithFigures = meanFrame(withFigures);
    figures.differenceWithout = meanFrame(withoutFigures);

    progress("fixes: the normal map's build", total + 1, total + 1);
    const std::string heightMap = session.files().globeHeightMap;
    RecordingReport report(RecordingReport::Echo::StandardError);
    std::vector<double> averaged;
    std::vector<double> renormalised;
    // Runs repeat + 1 rounds and keeps repeat samples of each kind: with repeat 5, six rounds give
    // five samples.
    for (int i = 0; i <= repeat; ++i) {
        for (const MipmapLevels levels :
             {MipmapLevels::Averaged, MipmapLevels::RenormalisedNormals}) {
            NormalMapOptions options;
            options.texture.levels = levels;
            // A new texture for each build, so no build starts from the storage of the one before.
            // It is declared before the clock is read and destroyed after the time is taken, which
            // keeps both out of the sample.
            Texture texture;
            const double start = secondsNow();
            texture.loadNormalMap(heightMap, options, session.caps(), report);
            const double seconds = secondsNow() - start;
            if (i > 0) {  // the first round untimed
                (levels == MipmapLevels::Averaged ? averaged : renormalised).push_back(seconds);
            }
        }
    }
    figures.buildAveraged = summarize(averaged);
    figures.buildRenormalised = summarize(renormalised);
    return true;
}

void appendFixesGoals(const FixesFigures& figures, std::vector<Goal>& goals) {
    for (const FixesPhaseFigures& phase : figures.phases) {
        goals.push_back({"fixes " + phaseLabel(phase.showModel, phase.mode, phase.phase) +
                             " fixed frame with both fixes / without",
                         ratio(phase.with.median, phase.without.median), 1.3});
    }
    goals.push_back({"fixes normal-map build with renormalised levels / without",
                     ratio(figures.buildRenormalised.median, figures.buildAveraged.median), 1.1});
    // These two are already means, so they are divided directly; the goals above compare medians.
    goals.push_back({"difference view frame with live figures / without",
                     ratio(figures.differenceWithFigures, figures.differenceWithout), 1.1});
}

std::string fixesTable(const FixesFigures& figures) {
    std::string out =
        "Fixes: median fixed frame in ms without them and with both (cube map, renormalised "
        "levels)\nview   phase   without     with   with/without\n";
    for (const FixesPhaseFigures& phase : figures.phases) {
        // The last column is worked out from the medians in seconds, not from the rounded
        // milliseconds beside it, so dividing the printed numbers may give a slightly different
        // result.
        out += formatted("%-6s %2d.%-2d %9.2f %8.2f %10.2f\n", viewName(phase.showModel).c_str(),
                         phase.mode, phase.phase, phase.without.median * milliseconds,
                         phase.with.median * milliseconds,
                         ratio(phase.with.median, phase.without.median));
    }
    out += formatted("%-44s %9.2f\n%-44s %9.2f\n", "normal-map build, averaged levels (ms)",
                     figures.buildAveraged.median * milliseconds,
                     "normal-map build, renormalised levels (ms)",
                     figures.buildRenormalised.median * milliseconds);
    out +=
        formatted("%-44s %9.2f\n%-44s %9.2f\n", "difference view, mean frame (ms)",
                  figures.differenceWithout * milliseconds, "  the same with its live figures (ms)",
                  figures.differenceWithFigures * milliseconds);
    return out;
}

JsonDocument fixesJson(const FixesFigures& figures) {
    JsonDocument phases = JsonDocument::array();
    for (const FixesPhaseFigures& phase : figures.phases) {
        phases.push_back({{"view", viewName(phase.showModel)},
                          {"mode", phase.mode},
                          {"phase", phase.phase},
                          {"withoutMs", jsonFigure(phase.without.median * milliseconds)},
                          {"withMs", jsonFigure(phase.with.median * milliseconds)}});
    }
    // Holds times only; a reader who wants the ratios divides them.
    return {
        {"phases", phases},
        {"normalMapBuildAveragedMs", jsonFigure(figures.buildAveraged.median * milliseconds)},
        {"normalMapBuildRenormalisedMs",
         jsonFigure(figures.buildRenormalised.median * milliseconds)},
        {"differenceFrameMs", jsonFigure(figures.differenceWithout * milliseconds)},
        {"differenceFrameWithFiguresMs", jsonFigure(figures.differenceWithFigures * milliseconds)}};
}
