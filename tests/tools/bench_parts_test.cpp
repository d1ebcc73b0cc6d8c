// The bench's own arithmetic and output: medians and spreads, its command line, and JSON that
// a strict reader accepts whatever the figures are.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/tools/json_reader.h"
#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/bench_options.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/json_writer.h"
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
    };
    for (const auto& c : refused) {
        benchOptions(c.words, accepted, error);
        EXPECT_FALSE(accepted) << c.words[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(BenchJson, StringsWithQuotesAndControlCharactersSurviveAStrictReader) {
    const std::string awkward = std::string("a \"quoted\" \\ path\n\t\x01 end \xc5\xa1", 27);
    JsonWriter json;
    json.beginObject();
    json.member("text", awkward);
    json.key("empty array");
    json.beginArray();
    json.endArray();
    json.key("empty object");
    json.beginObject();
    json.endObject();
    json.key("list");
    json.beginArray();
    json.value(1);
    json.value(-2.5);
    json.value(true);
    json.null();
    json.endArray();
    json.endObject();

    JsonValue read;
    std::string error;
    ASSERT_TRUE(parseJson(json.text(), read, error)) << error << "\n" << json.text();
    EXPECT_EQ(read["text"].text, awkward);
    EXPECT_EQ(read["empty array"].type, JsonValue::Type::Array);
    EXPECT_TRUE(read["empty array"].items.empty());
    EXPECT_EQ(read["empty object"].type, JsonValue::Type::Object);
    ASSERT_EQ(read["list"].items.size(), 4u);
    EXPECT_EQ(read["list"].items[1].number, -2.5);
    EXPECT_TRUE(read["list"].items[2].boolean);
    EXPECT_EQ(read["list"].items[3].type, JsonValue::Type::Null);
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

    JsonValue read;
    std::string error;
    const std::string text = benchJson(figures);
    ASSERT_TRUE(parseJson(text, read, error)) << error << "\n" << text;
    EXPECT_EQ(read["renderer"].text, "test \"renderer\"");
    ASSERT_EQ(read["phases"].items.size(), 1u);
    EXPECT_EQ(read["phases"].items[0]["frameOverReplay"].type, JsonValue::Type::Null);
    const JsonValue& goals = read["goals"];
    ASSERT_EQ(goals.items.size(), 2u) << "one per phase, then the model load's goal";
    for (const JsonValue& goal : goals.items) {
        EXPECT_FALSE(goal["met"].boolean) << goal["name"].text << " met without figures";
    }
    EXPECT_NE(benchTable(figures).find("MISSED"), std::string::npos);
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
    figures.uploadGoals.push_back({"normal-map regeneration / (conversion + level-0 store)",
                                   1.3, 1.3});

    const std::vector<Goal> goals = benchGoals(figures);
    ASSERT_EQ(goals.size(), 4u);
    const bool expectedMet[] = {true, false, false, true};
    const double expectedRatio[] = {1.25, 1.3125, 0.625, 1.3};
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_EQ(goals[i].ratio, expectedRatio[i]) << goals[i].name;
        EXPECT_EQ(goals[i].met(), expectedMet[i]) << goals[i].name;
    }
}

}  // namespace
