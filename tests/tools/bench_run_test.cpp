// lumivale-bench --quick as CI runs it: the JSON report holds every phase of both views with
// its figures, and every goal. Structure only: the figures' sizes are the bench's business.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "scene/phase_table.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_shape.h"
#include "tests/tools/report_shapes.h"
#include "tests/tools/tool_runs.h"

namespace {

// A timing whose members the shape has checked: ordered, and of at least one run.
void expectTiming(const nlohmann::json& timing, const std::string& what) {
    // The median has to be strictly positive because value() turns an absent member into 0.0, and
    // the two ordering checks below would accept 0 <= 0 <= 0.
    EXPECT_GT(timing.value("medianMs", 0.0), 0.0) << what;
    EXPECT_LE(timing.value("minMs", 0.0), timing.value("medianMs", 0.0)) << what;
    EXPECT_LE(timing.value("medianMs", 0.0), timing.value("maxMs", 0.0)) << what;
    EXPECT_GE(timing.value("runs", 0), 1) << what;
}

// One run of the tool feeds every check here. The names and counts gathered from the report's
// early parts, `expected` and `onePass` above all, are what the goals near the end are counted
// against, so the order of the blocks matters.
TEST(BenchRun, QuickJsonHoldsEveryPhaseOfBothViewsAndEveryGoal) {
    TempDir work;
    const std::string report = work.path() + "/bench.json";
    const ToolRun run =
        runTool("lumivale-bench", {"--quick", "--data", generatedData(), "--json", report},
                work.path(), 280.0);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Progress is looked for among the errors and the table in the output. The two must stay
    // apart, since the last check needs the tally to be the very end of the output.
    EXPECT_NE(run.errors.find("bench: [1/"), std::string::npos) << "a progress line";
    EXPECT_NE(run.output.find("Goals"), std::string::npos) << "the table";

    // The document is const, so operator[] must only be given keys that exist, while value() falls
    // back to its default. That is why the shape is checked before members are looked up.
    const nlohmann::json json = parsedJson(readWholeFile(report));
    expectShape(json, benchFramesShape());
    EXPECT_EQ(json["tool"], "lumivale-bench");
    EXPECT_EQ(json["section"], "frames");
    EXPECT_NE(json.value("renderer", ""), "");
    EXPECT_EQ(json["quick"], true);
    EXPECT_EQ(json["width"], 800);
    EXPECT_EQ(json["height"], 600);
    // No counts are passed on the command line, so these three are the ones --quick sets by
    // itself.
    EXPECT_EQ(json["frames"], 5);
    EXPECT_EQ(json["warmup"], 2);
    EXPECT_EQ(json["repeat"], 2);

    // The expected keys come from the phase table, crossed with the two views, so a phase added to
    // the table is demanded of the report without an edit here.
    std::set<std::tuple<std::string, int, int>> expected;
    for (const char* view : {"globe", "model"}) {
        for (const ModeEntry& mode : phaseTable()) {
            for (const PhaseEntry& phase : mode.phases) {
                expected.insert({view, phase.mode, phase.phase});
            }
        }
    }
    std::set<std::tuple<std::string, int, int>> found;
    for (const nlohmann::json& phase : json["phases"]) {
        const auto key = std::make_tuple(phase.value("view", ""), phase.value("mode", 0),
                                         phase.value("phase", 0));
        // A set would silently swallow a repeated phase, so the insertion result is checked here;
        // the comparison after the loop then finds missing and surplus ones.
        EXPECT_TRUE(found.insert(key).second)
            << "twice: " << std::get<0>(key) << " " << std::get<1>(key) << "." << std::get<2>(key);
        const std::string what = std::get<0>(key) + " " + std::to_string(std::get<1>(key)) + "." +
                                 std::to_string(std::get<2>(key));
        EXPECT_GE(phase.value("passes", 0), 1) << what;
        expectTiming(phase["frame"], what + " frame");
        expectTiming(phase["replay"], what + " replay");
        // A ratio without a finite value is written as null, which is_number() rejects.
        EXPECT_TRUE(phase["frameOverReplay"].is_number()) << what;
        EXPECT_TRUE(phase["replayInFills"].is_number()) << what;
    }
    EXPECT_EQ(found, expected);

    for (const char* view : {"globe", "model"}) {
        expectTiming(json["fill"][view], std::string("fill ") + view);
    }
    const nlohmann::json& loads = json["loads"];
    for (const char* load :
         {"startup", "construction", "firstFrame", "font", "model", "globe texture", "normal map",
          "strengthStepFrame", "regeneration", "heightMapRead", "conversion", "upload",
          "heightMapDecode", "modelGeometry", "assimpImport"}) {
        expectTiming(loads[load], load);
    }
    // A failed import would also leave the model load goal without a ratio; this check shows the
    // reason first.
    EXPECT_FALSE(loads.contains("assimpError")) << loads.value("assimpError", "");
    EXPECT_GT(loads.value("assimpVertices", 0), 0);
    EXPECT_GT(loads.value("jpegDecodeSumMs", 0.0), 0.0);
    std::set<std::string> jpegs;
    for (const nlohmann::json& file : loads["jpegDecodes"]) {
        jpegs.insert(file.value("file", ""));
        EXPECT_GT(file.value("medianMs", 0.0), 0.0) << file;
    }
    EXPECT_EQ(jpegs, (std::set<std::string>{"024model/BRICK.JPG", "024model/STONE.JPG", "Earth.jpg",
                                            "earth_NVIDIA_SDK.JPG"}));

    // Every per-pixel phase (modes 2 to 5) of each view has the twin's figures; those of one
    // fixed pass also their floor's.
    const size_t twinPhases = 2 * (4 + 7 + 5 + 3);
    // The sum above gives 2 * 19 = 38. It is written by hand, not read from the phase table, so a
    // change to the phases of modes 2 to 5 has to be made there too. The set keeps names such as
    // "twin model 5.1", spelled as the goals' names begin.
    std::set<std::string> onePass;
    ASSERT_EQ(json["twin"].size(), twinPhases);
    for (const nlohmann::json& phase : json["twin"]) {
        const std::string name = "twin " + phase.value("view", "") + " " +
                                 std::to_string(phase.value("mode", 0)) + "." +
                                 std::to_string(phase.value("phase", 0));
        EXPECT_GT(phase.value("twinFrameMs", 0.0), 0.0) << name;
        if (phase.value("onePass", false)) {
            onePass.insert(name);
            EXPECT_GT(phase.value("twinPassMs", 0.0), 0.0) << name;
            EXPECT_GT(phase.value("floorPassMs", 0.0), 0.0) << name;
        }
    }
    EXPECT_TRUE(onePass.count("twin model 5.1")) << "N.L x base is one pass";
    EXPECT_FALSE(onePass.count("twin model 5.3")) << "the full sum is not";

    // With E expected phases and P one-pass ones, the sum comes to 2E + P + 84.
    const nlohmann::json& goals = json["goals"];
    // One per phase, the model load, the twin's (two for a one-pass phase), the upload goals;
    // a fixes goal per phase and two more; a fidelity goal per per-pixel phase and two more.
    EXPECT_EQ(goals.size(), expected.size() + 1 + twinPhases + onePass.size() + 3 +
                                (expected.size() + 2) + (twinPhases + 2));
    EXPECT_EQ(json["fixes"]["costs"]["phases"].size(), expected.size());
    EXPECT_EQ(json["fixes"]["fidelity"].size(), twinPhases);
    size_t fixesGoals = 0;
    size_t fidelityGoals = 0;
    size_t twinGoals = 0;
    size_t floorGoals = 0;
    size_t regenerationGoals = 0;
    size_t met = 0;
    for (const nlohmann::json& goal : goals) {
        const std::string name = goal.value("name", "");
        // rfind with position 0 can match only at the start, so a name with the word further in is
        // not counted.
        fixesGoals += name.rfind("fixes ", 0) == 0 ? 1 : 0;
        fidelityGoals += name.rfind("fidelity ", 0) == 0 ? 1 : 0;
        // Cuts the goal's name down to its phase: "twin model 5.1 pass / floor pass" gives "twin
        // model 5.1", which can be looked up in `onePass`. A name with neither marker stays whole,
        // which is harmless because only the twin and floor branches use the result.
        const std::string phase = name.substr(
            0, name.find(name.find(" pass /") != std::string::npos ? " pass /" : " frame /"));
        if (name.find("regeneration") != std::string::npos) {
            ++regenerationGoals;
            EXPECT_DOUBLE_EQ(goal.value("limit", 0.0), 1.3) << name;
        }
        if (name.find("frame / fixed frame") != std::string::npos) {
            ++twinGoals;
            // So "twin model 5.3" is held to 0.35, while "twin model 5.1", being one pass, and
            // every globe phase are held to 1.0.
            const bool multiPassModelMode5 =
                name.find("twin model 5.") == 0 && onePass.count(phase) == 0;
            EXPECT_DOUBLE_EQ(goal.value("limit", 0.0), multiPassModelMode5 ? 0.35 : 1.0) << name;
        }
        if (name.find("pass / floor pass") != std::string::npos) {
            ++floorGoals;
            EXPECT_TRUE(onePass.count(phase)) << name;
            EXPECT_DOUBLE_EQ(goal.value("limit", 0.0), 1.1) << name;
        }
        // A ratio must exist, but whether the goal is met is only counted, for comparison with the
        // printed tally.
        EXPECT_TRUE(goal["ratio"].is_number()) << name;
        met += goal.value("met", false) ? 1 : 0;
    }
    EXPECT_EQ(twinGoals, twinPhases);
    EXPECT_EQ(floorGoals, onePass.size());
    EXPECT_EQ(regenerationGoals, 1u);
    // One less than the fixes goals in the total above, as one of those has a name without the
    // "fixes " prefix.
    EXPECT_EQ(fixesGoals, expected.size() + 1);
    EXPECT_EQ(fidelityGoals, twinPhases + 2);
    const std::string tally =
        std::to_string(met) + " of " + std::to_string(goals.size()) + " goals met\n";
    // Sizes are unsigned: with a shorter output the subtraction below would wrap round and substr
    // would throw.
    ASSERT_GE(run.output.size(), tally.size());
    EXPECT_EQ(run.output.substr(run.output.size() - tally.size()), tally) << "the last line";
}

}  // namespace
