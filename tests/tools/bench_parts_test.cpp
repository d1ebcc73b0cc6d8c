// The bench's own arithmetic and output: medians and spreads, its command line, JSON that a
// strict reader accepts whatever the figures are, and the assimp yardstick its goals divide by.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/format_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_shape.h"
#include "tools/common/json_output.h"
#include "tools/lumivale-bench/assimp_import.h"
#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/bench_options.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/statistics.h"

namespace {

TEST(BenchStatistics, QuantilesInterpolateBetweenRanksOfTheSortedSamples) {
    const struct {
        std::vector<double> samples;
        double q;
        double expected;
    } cases[] = {
        {{}, 0.5, 0.0},
        {{7.0}, 0.25, 7.0},
        {{3.0, 1.0, 2.0}, 0.5, 2.0},
        {{4.0, 1.0, 3.0, 2.0}, 0.5, 2.5},
        {{4.0, 1.0, 3.0, 2.0}, 0.25, 1.75},
        {{4.0, 1.0, 3.0, 2.0}, 1.0, 4.0},
        {{4.0, 1.0, 3.0, 2.0}, 2.0, 4.0},  // clamped
        {{10.0, 0.0}, 0.1, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(quantile(c.samples, c.q), c.expected) << c.samples.size() << " " << c.q;
    }
}

TEST(BenchStatistics, OneSlowFrameMovesNeitherTheMedianNorTheSpread) {
    std::vector<double> steady(20, 0.010);
    for (size_t i = 0; i < steady.size(); ++i) {
        steady[i] += 0.0001 * static_cast<double>(i % 5);
    }
    std::vector<double> withHiccup = steady;
    withHiccup[7] = 0.5;
    const Summary calm = summarize(steady);
    const Summary hiccup = summarize(withHiccup);
    EXPECT_NEAR(hiccup.median, calm.median, 0.0001);
    EXPECT_NEAR(hiccup.spread(), calm.spread(), 0.0001);
    EXPECT_DOUBLE_EQ(hiccup.maximum, 0.5);
    EXPECT_EQ(hiccup.count, 20);
}

BenchOptions benchOptions(std::vector<std::string> words, bool& accepted, std::string& error) {
    words.insert(words.begin(), "lumivale-bench");
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    BenchOptions options;
    accepted = parseBenchOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    return options;
}

TEST(BenchOptions, QuickShortensTheRunsUnlessACountIsGiven) {
    bool accepted = false;
    std::string error;
    const BenchOptions quick = benchOptions({"--quick", "--frames", "9"}, accepted, error);
    ASSERT_TRUE(accepted) << error;
    EXPECT_EQ(quick.frames, 9);
    EXPECT_EQ(quick.warmup, 2);
    EXPECT_EQ(quick.repeat, 2);
    const BenchOptions countFirst = benchOptions({"--warmup", "0", "--quick"}, accepted, error);
    ASSERT_TRUE(accepted) << error;
    EXPECT_EQ(countFirst.warmup, 0) << "the order of the options does not matter";

    const struct {
        std::vector<std::string> words;
        std::string reason;
    } refused[] = {
        {{"--frames", "0"}, "--frames takes a whole number from 1"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--warmup", "-1"}, "--warmup takes a whole number from 0"},
        {{"--json"}, "--json needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames=0"}, "--frames takes a whole number from 1"},
        {{"--fit", "maybe"}, "--fit takes on or off, not 'maybe'"},
        {{"model", "--up", "x"}, "--up takes z or y, not 'x'"},
        {{"images", "--fit", "off"}, "--fit is not an option of 'lumivale-bench images'"},
    };
    for (const auto& c : refused) {
        benchOptions(c.words, accepted, error);
        EXPECT_FALSE(accepted) << c.words[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(BenchOptions, TheModelOfBothModelSectionsIsPlacedAsInTheDemo) {
    bool accepted = false;
    std::string error;
    const BenchOptions plain = benchOptions({"--model", "m.3ds"}, accepted, error);
    ASSERT_TRUE(accepted) << error;
    EXPECT_EQ(plain.modelPlacement.fit, ModelFit::BuiltInBox);
    EXPECT_EQ(plain.modelPlacement.up, std::nullopt);  // the format's own
    for (const char* section : {"frames", "model"}) {
        const BenchOptions own = benchOptions(
            {section, "--model", "m.3ds", "--fit", "off", "--up", "y"}, accepted, error);
        ASSERT_TRUE(accepted) << error;
        EXPECT_EQ(own.modelPlacement.fit, ModelFit::OwnUnits) << section;
        EXPECT_EQ(own.modelPlacement.up, UpAxis::Y) << section;
    }
}

TEST(BenchJson, StringsWithQuotesAndControlCharactersSurviveAStrictReader) {
    const std::string awkward = std::string("a \"quoted\" \\ path\n\t\x01 end \xc5\xa1", 27);
    JsonDocument json;
    json["text"] = awkward;
    json["empty array"] = JsonDocument::array();
    json["empty object"] = JsonDocument::object();
    json["list"] = {1, -2.5, true, nullptr};

    const nlohmann::json read = parsedJson(jsonText(json));
    EXPECT_EQ(read["text"], awkward);
    EXPECT_EQ(read["empty array"], nlohmann::json::array());
    EXPECT_EQ(read["empty object"], nlohmann::json::object());
    EXPECT_EQ(read["list"], nlohmann::json::parse("[1, -2.5, true, null]"));
}

// A file name is any bytes; the report must still be written, each malformed sequence as
// U+FFFD, with the exact bytes in hex beside it. Nested objects and arrays of objects get theirs
// as well.
TEST(BenchJson, BytesThatAreNotUtf8BecomeReplacementCharactersBesideTheirExactBytes) {
    JsonDocument json;
    json["file"] = std::string("data/\xff\xc3(.jpg");
    json["list"] = {{{"name", std::string("\xe9")}, {"count", 1}}, {{"name", "fine"}}};
    std::string text;
    ASSERT_NO_THROW(text = jsonText(json));
    const nlohmann::json read = parsedJson(text);
    EXPECT_EQ(read["file"], "data/\xef\xbf\xbd\xef\xbf\xbd(.jpg");
    EXPECT_EQ(read["fileBytes"], "646174612fffc3282e6a7067");
    EXPECT_EQ(read["list"][0],
              nlohmann::json({{"name", "\xef\xbf\xbd"}, {"nameBytes", "e9"}, {"count", 1}}));
    EXPECT_EQ(read["list"][1], nlohmann::json({{"name", "fine"}}));
    std::vector<std::string> order;
    const nlohmann::ordered_json inOrder = nlohmann::ordered_json::parse(text);
    for (const auto& member : inOrder.items()) {
        order.push_back(member.key());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"file", "fileBytes", "list"}))
        << "the bytes follow their string";
}

// Well-formed UTF-8 is exactly what passes: every malformed kind is caught, and every valid
// length is taken.
TEST(BenchJson, OnlyWellFormedUtf8CountsAsUtf8) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"plain ASCII, with \\ and \"", true},
        {"N\xc3\xa1jden\xc3\xbd", true},  // two-byte
        {"\xe2\x82\xac", true},           // three-byte
        {"\xf0\x9f\x98\x80", true},       // four-byte
        {"\xf4\x8f\xbf\xbf", true},       // U+10FFFF, the last one
        {"\x80", false},                  // a stray continuation byte
        {"\xc3", false},                  // cut short at the end
        {"\xe2\x82x", false},             // cut short before another byte
        {"\xc0\xaf", false},              // overlong
        {"\xe0\x80\xaf", false},          // overlong, three bytes
        {"\xed\xa0\x80", false},          // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", false},      // above U+10FFFF
        {"\xff", false},                  // never in UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << hexBytes(c.text);
    }
}

// Figures keep the six significant digits the tables show and read as plain numbers: no
// exponent for a figure a table prints plainly, null for what JSON cannot hold.
TEST(BenchJson, FiguresAreRoundedToSixDigitsAndNeverInfinite) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.345678901, "12.3457"},
        {2.0, "2.0"},
        {0.1, "0.1"},
        {1234567.0, "1234570.0"},
        {0.000123456789, "0.000123457"},
        {-2.5, "-2.5"},
        {1.0 / 0.0, "null"},
        {0.0 / 0.0, "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonFigure(c.value).dump(), c.text) << c.value;
    }
}

TEST(BenchJson, ARunWithoutTimingsStillWritesReadableJsonWithUnmetGoals) {
    // Zero timings make every ratio a division by zero: the report must say null, not nan.
    BenchFigures figures;
    figures.renderer = "test \"renderer\"";
    PhaseFigures phase;
    phase.mode = 1;
    phase.phase = 1;
    figures.phases.push_back(phase);
    figures.loads.jpegFiles.push_back({"data/\x7f odd.jpg", Summary{}});

    const nlohmann::json read = parsedJson(benchJson(figures));
    EXPECT_EQ(read["renderer"], "test \"renderer\"");
    ASSERT_EQ(read["phases"].size(), 1u);
    EXPECT_TRUE(read["phases"][0]["frameOverReplay"].is_null());
    EXPECT_EQ(read["loads"]["jpegDecodes"][0]["file"], "data/\x7f odd.jpg");
    const nlohmann::json& goals = read["goals"];
    ASSERT_EQ(goals.size(), 2u) << "one per phase, then the model load's goal";
    for (const nlohmann::json& goal : goals) {
        EXPECT_TRUE(goal["ratio"].is_null()) << goal["name"];
        EXPECT_EQ(goal["met"], false) << goal["name"] << " met without figures";
    }
    EXPECT_NE(benchTable(figures).find("MISSED"), std::string::npos);
    EXPECT_EQ(goalTally(benchGoals(figures)), "0 of 2 goals met");
}

TEST(BenchGoals, EachGoalComparesItsOwnPairOfFiguresWithTheLimitIncluded) {
    // Binary fractions, so that the ratios at the limits are exact.
    const double unit = 1.0 / 128.0;
    BenchFigures figures;
    PhaseFigures phase;
    phase.replay.median = unit;
    phase.frame.median = 1.25 * unit;
    figures.phases.push_back(phase);
    phase.frame.median = 1.3125 * unit;
    figures.phases.push_back(phase);
    figures.loads.modelGeometry.median = 0.625 * unit;
    figures.loads.assimpImport.median = unit;
    // A one-pass phase of the twin: against the fixed frame (at the limit) and its floor.
    TwinPhaseFigures twin;
    twin.showModel = true;
    twin.mode = 5;
    twin.phase = 1;
    twin.onePass = true;
    twin.fixedFrame.median = 4.0 * unit;
    twin.twinFrame.median = 4.0 * unit;
    twin.twinPass.median = 4.0 * unit;
    twin.floorPass.median = 3.5 * unit;  // 4 / 3.5 = 1.14: over 1.1
    figures.twinPhases.push_back(twin);
    // The model's mode 5 of several fixed passes keeps its own limit.
    twin.phase = 3;
    twin.onePass = false;
    twin.twinFrame.median = 1.375 * unit;  // 1.375 / 4 = 0.34375
    figures.twinPhases.push_back(twin);

    const std::vector<Goal> goals = benchGoals(figures);
    ASSERT_EQ(goals.size(), 6u);
    const bool expectedMet[] = {true, false, false, true, false, true};
    const double expectedRatio[] = {1.25, 1.3125, 0.625, 1.0, 4.0 / 3.5, 0.34375};
    const double expectedLimit[] = {1.3, 1.3, 0.5, 1.0, 1.1, 0.35};
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_EQ(goals[i].ratio, expectedRatio[i]) << goals[i].name;
        EXPECT_EQ(goals[i].limit, expectedLimit[i]) << goals[i].name;
        EXPECT_EQ(goals[i].met(), expectedMet[i]) << goals[i].name;
    }
    EXPECT_EQ(goals[4].name, "twin model 5.1 pass / floor pass");
    EXPECT_EQ(goalsMet(goals), 3);
    EXPECT_EQ(goalTally(goals), "3 of 6 goals met");
}

TEST(BenchGoals, AFailedAssimpImportLeavesTheModelLoadGoalWithoutARatio) {
    // A failure is quick: its time would make the load look slow, or, had it been slow, fast.
    BenchFigures figures;
    figures.loads.modelGeometry.median = 0.25;
    figures.loads.assimpImport.median = 1.0;
    figures.loads.assimpError = "cube.bin: could not open it";
    const std::vector<Goal> goals = benchGoals(figures);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].name, "model load (geometry) / assimp import");
    EXPECT_TRUE(std::isnan(goals[0].ratio));
    EXPECT_FALSE(goals[0].met());
    EXPECT_TRUE(parsedJson(benchJson(figures))["goals"][0]["ratio"].is_null());
}

// The yardstick reads a model's other files where the model is, not in the working folder: a
// glTF's buffer, an OBJ's material library. Each import of the two kinds alike.
TEST(BenchAssimpYardstick, ImportsAModelWhoseFilesLieBesideIt) {
    TempDir work;
    FormatFixtures files;
    std::string error;
    ASSERT_TRUE(writeFormatFixtures(work.path(), files, error)) << error;
    for (const std::string& model : {files.gltf, files.obj}) {
        for (const AssimpImport& import : {importWithAssimp(model), importAsTheImportAsks(model)}) {
            EXPECT_TRUE(import.imported) << model << ": " << import.error;
            EXPECT_EQ(import.error, "") << model;
            EXPECT_GE(import.meshes, 1u) << model;
            EXPECT_GE(import.faces, 6u) << model << ": a cube";
        }
    }

    // Without its buffer the glTF is not imported, and the reason names the missing file.
    ASSERT_EQ(std::remove(files.bin.c_str()), 0);
    for (const AssimpImport& import :
         {importWithAssimp(files.gltf), importAsTheImportAsks(files.gltf)}) {
        EXPECT_FALSE(import.imported);
        EXPECT_NE(import.error.find("cube.bin"), std::string::npos) << import.error;
    }
}

}  // namespace
