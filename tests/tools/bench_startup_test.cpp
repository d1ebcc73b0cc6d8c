// lumivale-bench startup --quick as CI runs it: the demo launched in child processes on a
// display (its own Xvfb without DISPLAY), each launch's moments in the order start-up reaches
// them, the window's own picture seen after what the program says it swapped, and the goal.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_shape.h"
#include "tests/tools/report_shapes.h"
#include "tests/tools/tool_runs.h"

namespace {

TEST(BenchStartup, QuickLaunchesReachEveryMomentInOrder) {
    TempDir work;
    const std::string report = work.path() + "/startup.json";
    const ToolRun run =
        runTool("lumivale-bench",
                {"startup", "--quick", "--outside", "--data", generatedData(), "--json", report},
                work.path(), 280.0);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("first frame drawn"), std::string::npos) << run.output;

    const nlohmann::json json = parsedJson(readWholeFile(report));
    expectShape(json, benchStartupShape());
    EXPECT_EQ(json.value("section", ""), "startup");
    EXPECT_TRUE(json.value("timestamps", false));
    ASSERT_EQ(json["launches"].size(), 3u);
    for (const nlohmann::json& launch : json["launches"]) {
        double previous = 0.0;
        for (const char* moment :
             {"contextMs", "capsMs", "startScreenMs", "sceneMs", "firstFrameMs"}) {
            EXPECT_GT(launch.value(moment, 0.0), previous) << moment;
            previous = launch.value(moment, 0.0);
        }
        // The window cannot show the start screen before the probe that precedes it, nor the
        // first frame before the scene it draws was built.
        EXPECT_GT(launch.value("seenStartScreenMs", 0.0), launch.value("capsMs", 0.0));
        EXPECT_GT(launch.value("seenFirstFrameMs", 0.0), launch.value("sceneMs", 0.0));
        EXPECT_GT(launch.value("seenFirstFrameMs", 0.0), launch.value("seenStartScreenMs", 0.0));
    }
    bool startupGoal = false;
    for (const nlohmann::json& goal : json["goals"]) {
        if (goal.value("name", "").find("startup") != std::string::npos) {
            startupGoal = true;
            EXPECT_DOUBLE_EQ(goal.value("limit", 0.0), 2.5);
            EXPECT_GT(goal.value("ratio", 0.0), 1.0);
        }
    }
    EXPECT_TRUE(startupGoal);
}

TEST(BenchStartup, AProgramThatDrawsNoFrameEndsTheRunWithItsReason) {
    TempDir work;
    const ToolRun run = runTool("lumivale-bench",
                                {"startup", "--quick", "--program", "/bin/true", "--data",
                                 generatedData(), "--json", work.path() + "/none.json"},
                                work.path(), 120.0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("/bin/true ended (status 0) before its first frame"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::ifstream(work.path() + "/none.json").good()) << "a failed run leaves no file";
}

}  // namespace
