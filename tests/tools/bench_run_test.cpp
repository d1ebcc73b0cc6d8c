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
#include "tests/tools/json_reader.h"
#include "tests/tools/tool_runs.h"

namespace {

void expectTiming(const JsonValue& timing, const std::string& what) {
    ASSERT_EQ(timing.type, JsonValue::Type::Object) << what;
    for (const char* field : {"medianMs", "spreadMs", "minMs", "maxMs"}) {
        EXPECT_EQ(timing[field].type, JsonValue::Type::Number) << what << " " << field;
    }
    EXPECT_GT(timing["medianMs"].number, 0.0) << what;
    EXPECT_LE(timing["minMs"].number, timing["medianMs"].number) << what;
    EXPECT_LE(timing["medianMs"].number, timing["maxMs"].number) << what;
    EXPECT_GE(timing["runs"].number, 1.0) << what;
}

TEST(BenchRun, QuickJsonHoldsEveryPhaseOfBothViewsAndEveryGoal) {
    TempDir work;
    const std::string report = work.path() + "/bench.json";
    const ToolRun run =
        runTool("lumivale-bench", {"--quick", "--data", generatedData(), "--json", report},
                work.path(), 280.0);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("bench: [1/"), std::string::npos) << "a progress line";
    EXPECT_NE(run.output.find("Goals"), std::string::npos) << "the table";

    JsonValue json;
    std::string error;
    ASSERT_TRUE(parseJson(readWholeFile(report), json, error)) << error;
    EXPECT_TRUE(json["quick"].boolean);
    EXPECT_EQ(json["width"].number, 800);
    EXPECT_EQ(json["height"].number, 600);

    std::set<std::tuple<std::string, int, int>> expected;
    for (const char* view : {"globe", "model"}) {
        for (const ModeEntry& mode : phaseTable()) {
            for (const PhaseEntry& phase : mode.phases) {
                expected.insert({view, phase.mode, phase.phase});
            }
        }
    }
    std::set<std::tuple<std::string, int, int>> found;
    for (const JsonValue& phase : json["phases"].items) {
        const auto key = std::make_tuple(phase["view"].text, static_cast<int>(phase["mode"].number),
                                         static_cast<int>(phase["phase"].number));
        EXPECT_TRUE(found.insert(key).second)
            << "twice: " << std::get<0>(key) << " " << std::get<1>(key) << "." << std::get<2>(key);
        const std::string what = std::get<0>(key) + " " + std::to_string(std::get<1>(key)) + "." +
                                 std::to_string(std::get<2>(key));
        EXPECT_GE(phase["passes"].number, 1.0) << what;
        expectTiming(phase["frame"], what + " frame");
        expectTiming(phase["replay"], what + " replay");
        EXPECT_EQ(phase["frameOverReplay"].type, JsonValue::Type::Number) << what;
    }
    EXPECT_EQ(found, expected);

    for (const char* view : {"globe", "model"}) {
        expectTiming(json["fill"][view], std::string("fill ") + view);
    }
    const JsonValue& loads = json["loads"];
    for (const char* load :
         {"startup", "construction", "firstFrame", "font", "model", "globe texture", "normal map",
          "strengthStepFrame", "regeneration", "heightMapRead", "conversion", "upload",
          "heightMapDecode", "modelGeometry", "assimpImport"}) {
        expectTiming(loads[load], load);
    }
    EXPECT_FALSE(loads.has("assimpError")) << loads["assimpError"].text;
    EXPECT_GT(loads["assimpVertices"].number, 0.0);
    std::set<std::string> jpegs;
    for (const JsonValue& file : loads["jpegDecodes"].items) {
        jpegs.insert(file["file"].text);
    }
    EXPECT_EQ(jpegs, (std::set<std::string>{"024model/BRICK.JPG", "024model/STONE.JPG", "Earth.jpg",
                                            "earth_NVIDIA_SDK.JPG"}));

    const JsonValue& goals = json["goals"];
    // One twin goal per per-pixel phase (modes 2 to 5) of each view.
    const size_t twinPhases = 2 * (4 + 7 + 5 + 3);
    // One per phase, the model load, the twin's, and the upload goals.
    EXPECT_EQ(goals.items.size(), expected.size() + 1 + twinPhases + 3);
    size_t twinGoals = 0;
    size_t regenerationGoals = 0;
    for (const JsonValue& goal : goals.items) {
        if (goal["name"].text.find("regeneration") != std::string::npos) {
            ++regenerationGoals;
            EXPECT_DOUBLE_EQ(goal["limit"].number, 1.3) << goal["name"].text;
        }
        if (goal["name"].text.find("twin") != std::string::npos) {
            ++twinGoals;
            const bool modelMode5 = goal["name"].text.find("twin model 5.") == 0;
            EXPECT_DOUBLE_EQ(goal["limit"].number, modelMode5 ? 0.35 : 1.0) << goal["name"].text;
        }
        EXPECT_EQ(goal["met"].type, JsonValue::Type::Boolean) << goal["name"].text;
        EXPECT_EQ(goal["ratio"].type, JsonValue::Type::Number) << goal["name"].text;
    }
    EXPECT_EQ(twinGoals, twinPhases);
    EXPECT_EQ(regenerationGoals, 1u);
}

}  // namespace
