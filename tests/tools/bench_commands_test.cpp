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
#include "tests/tools/json_reader.h"
#include "tests/tools/tool_runs.h"

namespace {

void expectGoals(const JsonValue& goals, size_t count) {
    ASSERT_EQ(goals.type, JsonValue::Type::Array);
    EXPECT_EQ(goals.items.size(), count);
    for (const JsonValue& goal : goals.items) {
        EXPECT_EQ(goal["name"].type, JsonValue::Type::String);
        EXPECT_FALSE(goal["name"].text.empty());
        EXPECT_EQ(goal["ratio"].type, JsonValue::Type::Number) << goal["name"].text;
        EXPECT_GT(goal["ratio"].number, 0.0) << goal["name"].text;
        EXPECT_EQ(goal["limit"].type, JsonValue::Type::Number) << goal["name"].text;
        ASSERT_EQ(goal["met"].type, JsonValue::Type::Boolean) << goal["name"].text;
        EXPECT_EQ(goal["met"].boolean, goal["ratio"].number <= goal["limit"].number)
            << goal["name"].text;
    }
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

JsonValue readReport(const std::string& path) {
    JsonValue json;
    std::string error;
    EXPECT_TRUE(parseJson(readWholeFile(path), json, error)) << error;
    return json;
}

TEST(BenchCommands, HelpOfEverySectionIsTheWholeUsage) {
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"--help"}, {"images", "--help"}, {"model", "-h"}}) {
        const ToolRun run = runTool("lumivale-bench", words);
        EXPECT_EQ(run.status, 0) << words[0] << run.errors;
        EXPECT_EQ(run.output.rfind("usage: lumivale-bench ", 0), 0u) << run.output;
        for (const char* section : {"\nframes", "\nimages:", "\nmodel:", "Exit status"}) {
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
    };
    for (const std::vector<std::string>& words : cases) {
        const ToolRun run = runTool("lumivale-bench", words, "", 30.0);
        EXPECT_EQ(run.status, 2) << words.back() << ": " << run.errors;
        EXPECT_EQ(run.errors.rfind("lumivale-bench: ", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find("\nusage: lumivale-bench "), std::string::npos) << run.errors;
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

TEST(BenchCommands, AModelOrDataFolderThatIsNotThereIsRefusedBeforeTheRun) {
    TempDir work;
    const std::string report = work.path() + "/model.json";
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"model", "--model", work.path() + "/none.3ds", "--json", report},
             {"model", "--data", work.path() + "/none", "--json", report}}) {
        const ToolRun run = runTool("lumivale-bench", words, "", 30.0);
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors.find(words[2]), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("bench: ["), std::string::npos) << run.errors;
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

    const JsonValue json = readReport(report);
    EXPECT_EQ(json["section"].text, "images");
    EXPECT_EQ(json["runs"].number, 2);
    EXPECT_TRUE(json["quick"].boolean);
    std::set<std::string> names;
    for (const JsonValue& timing : json["timings"].items) {
        names.insert(timing["name"].text);
        EXPECT_EQ(timing["runs"].number, 2) << timing["name"].text;
        EXPECT_GT(timing["fastestMs"].number, 0.0) << timing["name"].text;
        EXPECT_LE(timing["fastestMs"].number, timing["medianMs"].number) << timing["name"].text;
        EXPECT_LE(timing["medianMs"].number, timing["slowestMs"].number) << timing["name"].text;
    }
    EXPECT_EQ(names, (std::set<std::string>{
                         "libjpeg decode, grey", "readJpeg, grey", "makeNormalMap, grey",
                         "loadNormalMap, grey", "upload with mipmaps", "level-0 store",
                         "libjpeg decode, colour", "makeNormalMap, colour", "loadNormalMap, colour",
                         "readBmp, 24-bit", "stb_image, same BMP", "readTga, 24-bit",
                         "stb_image, same TGA"}));
    expectGoals(json["goals"], 6);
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

    const JsonValue json = readReport(report);
    EXPECT_EQ(json["section"].text, "model");
    EXPECT_EQ(json["repeat"].number, 1);
    std::vector<double> faces;
    for (const JsonValue& grid : json["grids"].items) {
        faces.push_back(grid["faces"].number);
        EXPECT_GT(grid["loadMs"].number, 0.0) << grid["name"].text;
        // The writer keeps about six digits.
        EXPECT_NEAR(grid["nsPerFace"].number, grid["loadMs"].number * 1e6 / grid["faces"].number,
                    grid["nsPerFace"].number * 1e-4);
    }
    EXPECT_EQ(faces, (std::vector<double>{25000, 50000, 100000, 200000}));
    EXPECT_EQ(json["defaultModelFile"].text, generatedData() + "/024model/model.3ds");
    const JsonValue& model = json["defaultModel"];
    ASSERT_EQ(model.type, JsonValue::Type::Object);
    EXPECT_EQ(model["faces"].number, 25784);
    EXPECT_FALSE(model["loadFailed"].boolean);
    expectGoals(json["goals"], 1);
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
