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

    // Every per-pixel phase (modes 2 to 5) of each view has the twin's figures; those of one
    // fixed pass also their floor's.
    const size_t twinPhases = 2 * (4 + 7 + 5 + 3);
    std::set<std::string> onePass;
    ASSERT_EQ(json["twin"].items.size(), twinPhases);
    for (const JsonValue& phase : json["twin"].items) {
        const std::string name = "twin " + phase["view"].text + " " +
                                 std::to_string(static_cast<int>(phase["mode"].number)) + "." +
                                 std::to_string(static_cast<int>(phase["phase"].number));
        EXPECT_GT(phase["twinFrameMs"].number, 0.0) << name;
        if (phase["onePass"].boolean) {
            onePass.insert(name);
            EXPECT_GT(phase["floorPassMs"].number, 0.0) << name;
            EXPECT_GT(phase["floorFrameMs"].number, 0.0) << name;
        }
    }
    // The first pass of every mode has one fixed pass, the model's 5.1 among them.
    EXPECT_TRUE(onePass.count("twin model 5.1")) << "N.L x base is one pass";
    EXPECT_FALSE(onePass.count("twin model 5.3")) << "the full sum is not";

    const JsonValue& goals = json["goals"];
    // One per phase, the model load, the twin's (two for a one-pass phase), the upload goals.
    EXPECT_EQ(goals.items.size(), expected.size() + 1 + twinPhases + onePass.size() + 3);
    size_t twinGoals = 0;
    size_t floorGoals = 0;
    size_t regenerationGoals = 0;
    for (const JsonValue& goal : goals.items) {
        const std::string& name = goal["name"].text;
        if (name.find("regeneration") != std::string::npos) {
            ++regenerationGoals;
            EXPECT_DOUBLE_EQ(goal["limit"].number, 1.3) << name;
        }
        const std::string phase = name.substr(0, name.find(" frame /"));
        if (name.find("frame / fixed frame") != std::string::npos) {
            ++twinGoals;
            const bool multiPassModelMode5 =
                name.find("twin model 5.") == 0 && onePass.count(phase) == 0;
            EXPECT_DOUBLE_EQ(goal["limit"].number, multiPassModelMode5 ? 0.35 : 1.0) << name;
        }
        if (name.find("frame / floor frame") != std::string::npos) {
            ++floorGoals;
            EXPECT_TRUE(onePass.count(phase)) << name;
            EXPECT_DOUBLE_EQ(goal["limit"].number, 1.1) << name;
        }
        EXPECT_EQ(goal["met"].type, JsonValue::Type::Boolean) << name;
        EXPECT_EQ(goal["ratio"].type, JsonValue::Type::Number) << name;
    }
    EXPECT_EQ(twinGoals, twinPhases);
    EXPECT_EQ(floorGoals, onePass.size());
    EXPECT_EQ(regenerationGoals, 1u);
}

}  // namespace
