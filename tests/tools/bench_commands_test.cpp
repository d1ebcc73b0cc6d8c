// lumivale-bench as people run it: its help, its usage errors, an unwritable --json refused
// before the run, and quick runs of the images and model sections with their figures and
// goals.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_shape.h"
#include "tests/tools/report_shapes.h"
#include "tests/tools/tool_runs.h"

namespace {

// The goals of a run with every figure taken: each ratio a number, met when within its limit.
// Returns how many are met.
int expectGoals(const nlohmann::json& goals, size_t count) {
    EXPECT_EQ(goals.size(), count);
    int met = 0;
    for (const nlohmann::json& goal : goals) {
        const std::string name = goal.value("name", "");
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(goal["ratio"].is_number()) << name;
        EXPECT_GT(goal.value("ratio", 0.0), 0.0) << name;
        EXPECT_EQ(goal.value("met", false), goal.value("ratio", 0.0) <= goal.value("limit", 0.0))
            << name;
        met += goal.value("met", false) ? 1 : 0;
    }
    return met;
}

// The table's last line: how many of the goals were met.
std::string lastLine(const std::string& output) {
    std::vector<std::string> lines = linesOf(output);
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines.empty() ? "" : lines.back();
}

// Every progress line a plain line of its own: standard error is a file here.
void expectPlainProgress(const std::string& errors, int steps) {
    EXPECT_EQ(errors.find('\r'), std::string::npos) << errors;
    for (int step = 1; step <= steps; ++step) {
        const std::string line =
            "bench: [" + std::to_string(step) + "/" + std::to_string(steps) + "] ";
        const size_t at = errors.find(line);
        ASSERT_NE(at, std::string::npos) << line << " in " << errors;
        EXPECT_TRUE(at == 0 || errors[at - 1] == '\n') << errors;
    }
}

// The status of a run with --fail-on-missed that met `met` of `total` goals: 0 when all were
// met, else 1 with the tally of the missed ones on standard error.
void expectFailOnMissedStatus(const ToolRun& run, int met, int total) {
    if (met == total) {
        EXPECT_EQ(run.status, 0) << run.errors;
        return;
    }
    EXPECT_EQ(run.status, 1) << run.errors;
    const std::string tally = "lumivale-bench: " + std::to_string(total - met) + " of " +
                              std::to_string(total) + " goals missed (--fail-on-missed)\n";
    EXPECT_NE(run.errors.find(tally), std::string::npos) << run.errors;
}

nlohmann::json readReport(const std::string& path) {
    return parsedJson(readWholeFile(path));
}

TEST(BenchCommands, HelpOfEverySectionIsTheWholeUsage) {
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"--help"}, {"images", "--help"}, {"model", "-h"}, {"memory", "--help"}}) {
        const ToolRun run = runTool("lumivale-bench", words);
        EXPECT_EQ(run.status, 0) << words[0] << run.errors;
        EXPECT_EQ(run.output.rfind("usage: lumivale-bench ", 0), 0u) << run.output;
        for (const char* section : {"\nframes", "\nimages:", "\nmodel:", "\nmemory:",
                                    "--fail-on-missed", "Exit status"}) {
            EXPECT_NE(run.output.find(section), std::string::npos) << section;
        }
        EXPECT_TRUE(run.errors.empty()) << run.errors;
    }
}

TEST(BenchCommands, UsageErrorsOfEverySectionEndWithStatusTwoBeforeAnyWork) {
    const std::vector<std::vector<std::string>> cases = {
        {"--fast"},
        {"--frames", "0"},
        {"frames", "--warmup"},
        {"benchmarks"},
        {"images", "--frames", "3"},
        {"images", "--runs", "many"},
        {"model", "--runs", "2"},
        {"model", "--repeat", "0"},
        {"memory", "--repeat", "3"},
        {"memory", "--data"},
    };
    for (const std::vector<std::string>& words : cases) {
        const ToolRun run = runTool("lumivale-bench", words, "", 30.0);
        EXPECT_EQ(run.status, 2) << words.back() << ": " << run.errors;
        EXPECT_EQ(run.errors.rfind("lumivale-bench: ", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(" (see lumivale-bench --help)\n"), std::string::npos)
            << run.errors;
        EXPECT_EQ(run.errors.find("bench: ["), std::string::npos) << "no run: " << run.errors;
        EXPECT_TRUE(run.output.empty()) << run.output;
    }
}

TEST(BenchCommands, AJsonFileThatCannotBeWrittenIsRefusedBeforeTheRun) {
    TempDir work;
    const std::string report = "/nonexistent-dir/x.json";
    const std::vector<std::vector<std::string>> cases = {
        {"--json", report, "--quick", "--data", generatedData()},
        {"images", "--quick", "--json", report},
        {"model", "--quick", "--json", report},
        {"memory", "--quick", "--json", report},
        {"--json", work.path(), "--quick"},  // a folder
    };
    for (const std::vector<std::string>& words : cases) {
        const ToolRun run = runTool("lumivale-bench", words, "", 30.0);
        EXPECT_EQ(run.status, 1) << run.errors;
        const std::string named = words[0] == "--json" ? words[1] : report;
        EXPECT_NE(run.errors.find("cannot write " + named), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("bench: ["), std::string::npos)
            << "a phase ran first: " << run.errors;
        EXPECT_TRUE(run.output.empty()) << "no table without the figures";
    }
}

// A --data that names no folder is a usage error, as in the demo; a model that is not there
// is a failure of the run.
TEST(BenchCommands, AModelOrDataFolderThatIsNotThereIsRefusedBeforeTheRun) {
    TempDir work;
    const std::string report = work.path() + "/model.json";
    const std::string aFile = work.write("file", "not a folder");
    const struct {
        std::vector<std::string> words;
        int status;
        std::string reason;
    } cases[] = {
        {{"model", "--model", work.path() + "/none.3ds", "--json", report},
         1,
         "the model " + work.path() + "/none.3ds does not exist"},
        {{"model", "--data", work.path() + "/none", "--json", report},
         2,
         "the data folder " + work.path() + "/none does not exist (see lumivale-bench --help)"},
        {{"model", "--data", aFile, "--json", report},
         2,
         "the data folder " + aFile + " is not a folder (see lumivale-bench --help)"},
        {{"--data", aFile, "--quick", "--json", report},
         2,
         "the data folder " + aFile + " is not a folder (see lumivale-bench --help)"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool("lumivale-bench", c.words, "", 30.0);
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_EQ(run.errors, "lumivale-bench: " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(report)) << "no report file after a failed run";
    }
}

TEST(BenchCommands, TheImagesSectionTimesEveryReaderAndConversionWithItsGoals) {
    TempDir work;
    const std::string report = work.path() + "/images.json";
    const ToolRun run =
        runTool("lumivale-bench", {"images", "--quick", "--json", report}, work.path(), 120.0);
    ASSERT_EQ(run.status, 0) << run.errors;
    expectPlainProgress(run.errors, 3);
    for (const char* row : {"2048 x 1024, 2 rounds", "median   fastest   slowest",
                            "stb_image, same TGA", "ratios of medians (target)"}) {
        EXPECT_NE(run.output.find(row), std::string::npos) << row << " in " << run.output;
    }

    const nlohmann::json json = readReport(report);
    expectShape(json, benchImagesShape());
    EXPECT_EQ(json["tool"], "lumivale-bench");
    EXPECT_EQ(json["section"], "images");
    EXPECT_EQ(json["width"], 2048);
    EXPECT_EQ(json["height"], 1024);
    EXPECT_EQ(json["runs"], 2);
    EXPECT_EQ(json["quick"], true);
    std::set<std::string> names;
    for (const nlohmann::json& timing : json["timings"]) {
        const std::string name = timing["name"];
        names.insert(name);
        EXPECT_EQ(timing["runs"], 2) << name;
        EXPECT_GT(timing["fastestMs"].get<double>(), 0.0) << name;
        EXPECT_LE(timing["fastestMs"].get<double>(), timing["medianMs"].get<double>()) << name;
        EXPECT_LE(timing["medianMs"].get<double>(), timing["slowestMs"].get<double>()) << name;
    }
    EXPECT_EQ(names, (std::set<std::string>{
                         "libjpeg decode, grey", "readJpeg, grey", "makeNormalMap, grey",
                         "loadNormalMap, grey", "upload with mipmaps", "level-0 store",
                         "libjpeg decode, colour", "makeNormalMap, colour", "loadNormalMap, colour",
                         "readBmp, 24-bit", "stb_image, same BMP", "readTga, 24-bit",
                         "stb_image, same TGA"}));
    const int met = expectGoals(json["goals"], 6);
    EXPECT_EQ(lastLine(run.output), std::to_string(met) + " of 6 goals met");
}

TEST(BenchCommands, TheModelSectionLoadsTheGridsAndTheDefaultModelWithItsGoal) {
    TempDir work;
    const std::string report = work.path() + "/model.json";
    const ToolRun run =
        runTool("lumivale-bench", {"model", "--quick", "--data", generatedData(), "--json", report},
                work.path(), 120.0);
    ASSERT_EQ(run.status, 0) << run.errors;
    expectPlainProgress(run.errors, 5);
    for (const char* row : {"ns per face", "writer grid, 8 objects",
                            "default model (with textures)", "Goals (ratios within this run)"}) {
        EXPECT_NE(run.output.find(row), std::string::npos) << row << " in " << run.output;
    }
    EXPECT_EQ(run.output.find("its load failed"), std::string::npos) << run.output;

    const nlohmann::json json = readReport(report);
    expectShape(json, benchModelShape());
    EXPECT_EQ(json["tool"], "lumivale-bench");
    EXPECT_EQ(json["section"], "model");
    EXPECT_EQ(json["repeat"], 1);
    EXPECT_EQ(json["quick"], true);
    std::vector<int> faces;
    for (const nlohmann::json& grid : json["grids"]) {
        const std::string name = grid["name"];
        faces.push_back(grid["faces"]);
        const double loadMs = grid["loadMs"];
        const double nsPerFace = grid["nsPerFace"];
        EXPECT_GT(loadMs, 0.0) << name;
        EXPECT_LE(loadMs, grid["medianMs"].get<double>()) << name << ": the best load counts";
        EXPECT_EQ(grid["loads"], 1) << name;
        EXPECT_EQ(grid["loadFailed"], false) << name;
        // The report keeps six significant digits.
        EXPECT_NEAR(nsPerFace, loadMs * 1e6 / grid["faces"].get<double>(), nsPerFace * 1e-4);
    }
    EXPECT_EQ(faces, (std::vector<int>{25000, 50000, 100000, 200000}));
    EXPECT_EQ(json["defaultModelFile"], generatedData() + "/024model/model.3ds");
    const nlohmann::json& model = json["defaultModel"];
    EXPECT_EQ(model["faces"], 25784);
    EXPECT_EQ(model["loadFailed"], false);
    const int met = expectGoals(json["goals"], 1);
    EXPECT_EQ(lastLine(run.output), std::to_string(met) + " of 1 goals met");
}

// What a model of the user's own costs: its 100 000-face load against assimp, the import of a
// 100 000-face OBJ into the model data against assimp's import alone, and its frames fitted, in
// its own units and untextured, each with its goal.
TEST(BenchCommands, TheOwnSectionTimesTheLoadAndTheFramesOfAModelOfYourOwn) {
    TempDir work;
    const std::string report = work.path() + "/own.json";
    const ToolRun run =
        runTool("lumivale-bench", {"own", "--quick", "--data", generatedData(), "--json", report},
                work.path(), 120.0);
    ASSERT_EQ(run.status, 0) << run.errors;
    expectPlainProgress(run.errors, 6);
    for (const char* row :
         {"load, fitted (100000 faces)", "assimp import",
          "OBJ import into the model data (100000 faces)", "OBJ import, assimp alone (same steps)",
          "5.3 frame (50000 faces, 800x600), untextured"}) {
        EXPECT_NE(run.output.find(row), std::string::npos) << row << " in " << run.output;
    }
    const nlohmann::json json = readReport(report);
    expectShape(json, benchOwnShape());
    EXPECT_EQ(json["section"], "own");
    EXPECT_EQ(json["loadFaces"], 100000);
    EXPECT_EQ(json["objFaces"], 100000);
    EXPECT_EQ(json["objImport"]["runs"], 2);
    EXPECT_EQ(json["frames"], 5);
    EXPECT_EQ(json["repeat"], 2);
    ASSERT_EQ(json["phases"].size(), 2u);
    for (const nlohmann::json& phase : json["phases"]) {
        for (const char* scene : {"fitted", "ownUnits", "untextured"}) {
            EXPECT_EQ(phase[scene]["runs"], 5) << scene;
            EXPECT_GT(phase[scene]["medianMs"].get<double>(), 0.0) << scene;
        }
    }
    const int met = expectGoals(json["goals"], 6);
    EXPECT_EQ(lastLine(run.output), std::to_string(met) + " of 6 goals met");
    bool importGoal = false;
    for (const nlohmann::json& goal : json["goals"]) {
        importGoal = importGoal || goal["name"] == "own OBJ import (100 000 faces) / assimp alone";
    }
    EXPECT_TRUE(importGoal) << json["goals"].dump();
}

// --fail-on-missed turns a missed goal into status 1, after the table, its last line and the
// JSON; a run whose goals are all met still ends with 0.
TEST(BenchCommands, FailOnMissedEndsWithOneExactlyWhenAGoalIsMissed) {
    TempDir work;
    const std::string report = work.path() + "/model.json";
    const ToolRun run = runTool(
        "lumivale-bench",
        {"model", "--quick", "--data", generatedData(), "--json", report, "--fail-on-missed"},
        work.path(), 120.0);
    const nlohmann::json json = readReport(report);
    const int met = expectGoals(json["goals"], 1);
    EXPECT_EQ(lastLine(run.output), std::to_string(met) + " of 1 goals met");
    expectFailOnMissedStatus(run, met, 1);
}

// The quick memory run: the 9000 x 9000 picture written and drawn as the globe texture, beside
// the drawing with the folder's own pictures, each with its peak from the kernel. Its goal is
// counted like every section's, and --fail-on-missed holds it to it.
TEST(BenchCommands, TheMemorySectionMeasuresThePeakOfEachDrawingInAProcessOfItsOwn) {
    TempDir work;
    const std::string report = work.path() + "/memory.json";
    const ToolRun run = runTool(
        "lumivale-bench",
        {"memory", "--quick", "--data", generatedData(), "--json", report, "--fail-on-missed"},
        work.path(), 240.0);
    expectPlainProgress(run.errors, 3);
    EXPECT_NE(run.output.find("9000 x 9000 colour JPEG (243.0 MB decoded)"), std::string::npos)
        << run.output;

    const nlohmann::json json = readReport(report);
    expectShape(json, benchMemoryShape());
    EXPECT_EQ(json["tool"], "lumivale-bench");
    EXPECT_EQ(json["section"], "memory");
    EXPECT_EQ(json["side"], 9000);
    EXPECT_EQ(json["decodedBytes"], 243000000);
    EXPECT_EQ(json["quick"], true);
    ASSERT_EQ(json["runs"].size(), 2u);
    const nlohmann::json& baseline = json["runs"][0];
    const nlohmann::json& picture = json["runs"][1];
    EXPECT_EQ(baseline["withPicture"], false);
    EXPECT_FALSE(baseline.contains("perDecodedByte"));
    EXPECT_EQ(picture["withPicture"], true);
    EXPECT_EQ(picture["view"], "globe");
    // The drawing with the picture holds at least its decoded pixels, and more than the
    // drawing without it. (The sanitizer build's allocator keeps freed memory a while, so what
    // the two share cannot be told apart there.)
    const double peak = picture["peakBytes"].get<double>();
    EXPECT_GT(peak, 243000000.0);
    EXPECT_GT(peak, baseline["peakBytes"].get<double>());
    EXPECT_NEAR(picture["perDecodedByte"].get<double>(), peak / 243e6, 1e-4);
    const int met = expectGoals(json["goals"], 1);
    EXPECT_EQ(lastLine(run.output), std::to_string(met) + " of 1 goals met");
    expectFailOnMissedStatus(run, met, 1);
}

// Under a terminal the progress is one line rewritten in place: util-linux's script gives the
// bench a pseudo-terminal for standard error.
TEST(BenchCommands, OnATerminalTheProgressRewritesOneLine) {
    if (!std::filesystem::exists("/usr/bin/script")) {
        GTEST_SKIP() << "no /usr/bin/script";
    }
    TempDir work;
    const std::string command =
        std::string(LUMIVALE_BUILD_DIR) + "/lumivale-bench model --quick --data " + generatedData();
    ChildProcess child;
    ChildProcess::Options options;
    options.workingDirectory = work.path();
    options.outputFile = work.path() + "/terminal";
    ASSERT_TRUE(child.start({"/usr/bin/script", "-qec", command, "/dev/null"}, options))
        << child.error();
    ASSERT_TRUE(child.wait(120.0));
    EXPECT_EQ(child.status(), 0);
    const std::string terminal = readWholeFile(options.outputFile);
    for (int step = 2; step <= 5; ++step) {
        EXPECT_NE(terminal.find("\rbench: [" + std::to_string(step) + "/5] "), std::string::npos)
            << "step " << step << " does not return to the start of the line: " << terminal;
    }
    EXPECT_NE(terminal.find("default model (with textures)"), std::string::npos) << terminal;
}

}  // namespace
