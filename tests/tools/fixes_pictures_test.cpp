// The fixes on the demo's own assets, as the difference view and the fidelity table measure
// them: each fix brings the fixed-function picture closer to the twin where it is meant to,
// the renormalised levels are made again and undone byte for byte, and the bench writes the
// fidelity table.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>

#include "image/image.h"
#include "scene/phase_table.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_shape.h"
#include "tests/tools/report_shapes.h"
#include "tests/tools/session_requests.h"
#include "tests/tools/tool_runs.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/fidelity_figures.h"

namespace {

// The session's screenshots land in out.
bool openSession(ToolSession& session, int width, int height, const TempDir& out) {
    std::string error;
    const bool opened = session.open(capturingRequest(width, height, out), error);
    EXPECT_TRUE(opened) << error;
    return opened;
}

// N.L and (N.H)^n of both views: the cube map gives the globe's interpolated vectors their
// length back, the levels the model's averaged normals theirs. Each fix lowers the mean
// difference from the twin.
TEST(FixesPictures, EachFixBringsTheFixedPictureCloserToTheTwin) {
    TempDir out;
    ToolSession session;
    ASSERT_TRUE(openSession(session, 800, 600, out));
    const struct {
        bool showModel;
        int mode;
        int phase;
    } phases[] = {{false, 2, 3}, {false, 4, 3}, {true, 2, 3}, {true, 4, 3}};
    for (const auto& p : phases) {
        const std::string what = std::string(p.showModel ? "model " : "globe ") +
                                 std::to_string(p.mode) + "." + std::to_string(p.phase);
        DifferenceFigures none, cube, both;
        ASSERT_TRUE(
            measurePhaseFidelity(session, p.showModel, p.mode, p.phase, FixChoice::None, none));
        ASSERT_TRUE(
            measurePhaseFidelity(session, p.showModel, p.mode, p.phase, FixChoice::CubeMap, cube));
        ASSERT_TRUE(measurePhaseFidelity(session, p.showModel, p.mode, p.phase,
                                         FixChoice::CubeMapAndLevels, both));
        EXPECT_GT(none.pixels, 10000u) << what;
        EXPECT_LT(cube.mean, none.mean) << what;
        EXPECT_LT(both.mean, none.mean) << what;
        EXPECT_LT(both.mean, cube.mean) << what << ": the levels add to the cube map";
        // The same pictures, the same figures: a phase measured again gives them again.
        DifferenceFigures again;
        ASSERT_TRUE(
            measurePhaseFidelity(session, p.showModel, p.mode, p.phase, FixChoice::None, again));
        EXPECT_EQ(again.mean, none.mean) << what;
        EXPECT_EQ(again.max, none.max) << what;
    }
}

// The model's normal maps shown (2.1) sample their levels; renormalised, they look different,
// and back without the fix every byte is as it was.
TEST(FixesPictures, TheLevelsAreMadeAgainAndUndoneByteForByte) {
    TempDir out;
    ToolSession session;
    ASSERT_TRUE(openSession(session, 400, 300, out));
    DemoState& state = session.demo();
    state.mode = 2;
    state.phase = 1;
    for (const bool showModel : {true, false}) {
        state.showModel = showModel;
        state.fixes.choice = FixChoice::None;
        session.settle();  // the view's camera, first used, settles its basis
        const Image before = screenshotOf(session, out, "before.bmp");
        state.fixes.choice = FixChoice::CubeMap;
        EXPECT_EQ(screenshotOf(session, out, "cube.bmp").pixels, before.pixels)
            << "the normal map shows without the cube map";
        state.fixes.choice = FixChoice::CubeMapAndLevels;
        EXPECT_NE(screenshotOf(session, out, "levels.bmp").pixels, before.pixels) << showModel;
        state.fixes.choice = FixChoice::None;
        EXPECT_EQ(screenshotOf(session, out, "after.bmp").pixels, before.pixels) << showModel;
    }
    EXPECT_FALSE(session.loadFailed());
}

TEST(FixesPictures, TheBenchWritesTheFidelityTableAndItsGoals) {
    TempDir work;
    const std::string markdown = work.path() + "/fidelity.md";
    const std::string report = work.path() + "/fidelity.json";
    const ToolRun run =
        runTool("lumivale-bench",
                {"fidelity", "--data", generatedData(), "--markdown", markdown, "--json", report},
                work.path(), 280.0);
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json json = parsedJson(readWholeFile(report));
    expectShape(json, benchFidelityShape());
    EXPECT_EQ(json["section"], "fidelity");
    EXPECT_EQ(json["width"], 800);
    std::set<std::tuple<std::string, int, int>> expected;
    for (const char* view : {"globe", "model"}) {
        for (const ModeEntry& mode : phaseTable()) {
            for (const PhaseEntry& phase : mode.phases) {
                if (phase.twin) {
                    expected.insert({view, phase.mode, phase.phase});
                }
            }
        }
    }
    std::set<std::tuple<std::string, int, int>> found;
    for (const nlohmann::json& phase : json["phases"]) {
        found.insert({phase.value("view", ""), phase.value("mode", 0), phase.value("phase", 0)});
    }
    EXPECT_EQ(found, expected);
    for (const nlohmann::json& goal : json["goals"]) {
        EXPECT_EQ(goal.value("name", "").rfind("fidelity ", 0), 0u) << goal;
    }
    EXPECT_EQ(json["goals"].size(), expected.size() + 2);

    // The same table for people: a row per phase with the same figures, and the goals.
    const std::string text = readWholeFile(markdown);
    for (const nlohmann::json& phase : json["phases"]) {
        char row[160];
        std::snprintf(row, sizeof row, "| %s %d.%d | %.2f | %d | %.2f | %d | %.2f | %d |\n",
                      phase.value("view", "").c_str(), phase.value("mode", 0),
                      phase.value("phase", 0), phase["none"].value("mean", 0.0),
                      phase["none"].value("max", 0), phase["cube"].value("mean", 0.0),
                      phase["cube"].value("max", 0), phase["both"].value("mean", 0.0),
                      phase["both"].value("max", 0));
        EXPECT_NE(text.find(row), std::string::npos) << row << text;
    }
    EXPECT_NE(text.find("| fidelity globe 2.3 mean \\|fixed - twin\\| with the cube map"),
              std::string::npos)
        << "the goal, its bars kept inside the cell";
    // The table is not written where it cannot be, and then nothing is drawn.
    const ToolRun refused = runTool(
        "lumivale-bench",
        {"fidelity", "--data", generatedData(), "--markdown", work.path() + "/missing/fidelity.md"},
        work.path(), 60.0);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("missing"), std::string::npos) << refused.errors;
    EXPECT_EQ(refused.errors.find("fidelity globe"), std::string::npos) << "no phase was drawn";
}

}  // namespace
