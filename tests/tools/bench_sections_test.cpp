// The bench's sections as pieces: which options each section takes (and that its help line
// names exactly those), the image and model goals, the progress text and the report file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/lumivale-bench/bench_options.h"
#include "tools/lumivale-bench/bench_report.h"
#include "tools/lumivale-bench/image_report.h"
#include "tools/lumivale-bench/memory_report.h"
#include "tools/lumivale-bench/model_report.h"
#include "tools/lumivale-bench/progress_line.h"
#include "tools/lumivale-bench/report_file.h"

namespace {

// Checks the bench's building blocks without starting the bench itself: command lines go through
// the parser, hand-made figures through the goal and table functions, and progress text and report
// files through a temporary folder. The parse helper hands back verdict, error and filled options
// together, so one case fits in one expression. The goal tests choose figures whose ratios can be
// worked out by hand and place some of them at a limit or just past it. No state passes from one
// test to the next.
struct Parsed {
    bool accepted = false;
    std::string error;
    BenchOptions options;
};

// The words are taken by value because the program name has to go in front as argv[0]. The
// pointers are collected after that insert, which can move the strings, and they stay valid until
// the function returns.
Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "lumivale-bench");
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    Parsed parsed;
    parsed.accepted =
        parseBenchOptions(static_cast<int>(argv.size()), argv.data(), parsed.options, parsed.error);
    return parsed;
}

TEST(BenchSections, EachSectionTakesItsOwnOptionsAndItsOwnQuickCounts) {
    // Without a section word the options belong to the frames section, as if "frames" had been
    // written.
    const Parsed frames = parse({"--quick"});
    ASSERT_TRUE(frames.accepted) << frames.error;
    EXPECT_EQ(frames.options.section, BenchSection::Frames);
    EXPECT_EQ(frames.options.repeat, 2);
    EXPECT_EQ(parse({"frames", "--repeat", "3"}).options.section, BenchSection::Frames);

    const Parsed images = parse({"images", "--quick", "--json", "i.json"});
    ASSERT_TRUE(images.accepted) << images.error;
    EXPECT_EQ(images.options.section, BenchSection::Images);
    EXPECT_EQ(images.options.runs, 2);
    EXPECT_EQ(images.options.jsonFile, "i.json");
    EXPECT_EQ(parse({"images"}).options.runs, 15);
    // A count given by hand wins over --quick even when --quick comes later: the runs stay at 4
    // instead of dropping to 2.
    EXPECT_EQ(parse({"images", "--runs", "4", "--quick"}).options.runs, 4);

    const Parsed model = parse({"model", "--model", "m.3ds", "--data", "d"});
    ASSERT_TRUE(model.accepted) << model.error;
    EXPECT_EQ(model.options.section, BenchSection::Model);
    EXPECT_EQ(model.options.modelFile, "m.3ds");
    EXPECT_EQ(model.options.dataFolder, "d");
    EXPECT_EQ(model.options.repeat, 5) << "the model section's own default";
    EXPECT_EQ(parse({"model", "--quick"}).options.repeat, 1);
    EXPECT_EQ(parse({"model", "--repeat", "9", "--quick"}).options.repeat, 9);

    // The frames section draws the scene, so it takes the scene's own asset files.
    const Parsed ownAssets = parse(
        {"--model", "m.3ds", "--globe-texture", "g.tga", "--height-map", "h.jpg", "--data", "d"});
    ASSERT_TRUE(ownAssets.accepted) << ownAssets.error;
    EXPECT_EQ(ownAssets.options.modelFile, "m.3ds");
    EXPECT_EQ(ownAssets.options.globeTexture, "g.tga");
    EXPECT_EQ(ownAssets.options.globeHeightMap, "h.jpg");

    // Whichever comes first decides: a bad option ahead of --help is refused, while --help ahead
    // of a bad option still becomes a help request.
    EXPECT_FALSE(parse({"model", "--bogus", "--help"}).accepted);
    EXPECT_EQ(parse({"images", "--help", "--bogus"}).options.request, CommandLineRequest::Help);
    EXPECT_EQ(parse({"model", "--version"}).options.request, CommandLineRequest::Version);
    EXPECT_TRUE(parse({"images", "--fail-on-missed"}).options.failOnMissed);
    EXPECT_FALSE(parse({"images"}).options.failOnMissed);
}

TEST(BenchSections, RefusesOtherSectionsOptionsUnknownSectionsAndBadCounts) {
    // The reason is a fragment that the message has to contain, so the full text may say more. The
    // cases also fix how the section is found: without a section word the message names frames,
    // and a section after an option is an unexpected argument. For --data=d the message names the
    // option without its value.
    const struct {
        std::vector<std::string> words;
        std::string reason;
    } refused[] = {
        {{"images", "--frames", "3"}, "--frames is not an option of 'lumivale-bench images'"},
        {{"images", "--data", "d"}, "--data is not an option of 'lumivale-bench images'"},
        {{"model", "--runs", "3"}, "--runs is not an option of 'lumivale-bench model'"},
        {{"--runs", "3"}, "--runs is not an option of 'lumivale-bench frames'"},
        {{"images", "--model", "m.3ds"}, "--model is not an option of 'lumivale-bench images'"},
        {{"model", "--globe-texture", "g.bmp"},
         "--globe-texture is not an option of 'lumivale-bench model'"},
        {{"images", "--height-map", "h.bmp"},
         "--height-map is not an option of 'lumivale-bench images'"},
        {{"model", "--fast"}, "unknown option '--fast'"},
        {{"pictures"}, "unknown section 'pictures'"},
        {{"--quick", "images"}, "unexpected argument 'images'"},
        {{"images", "--data=d"}, "--data is not an option of 'lumivale-bench images'"},
        {{"images", "--runs", "0"}, "--runs takes a whole number from 1"},
        {{"model", "--repeat", "2x"}, "not '2x'"},
        {{"model", "--model"}, "--model needs a value"},
    };
    for (const auto& c : refused) {
        const Parsed parsed = parse(c.words);
        // The last word labels a case that was wrongly accepted, since there is then no error text
        // to print.
        EXPECT_FALSE(parsed.accepted) << c.words.back();
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
    }
}

// The synopsis is the help's promise: every option on a section's line is taken by that
// section, and every option the parser takes for a section is on its line.
TEST(BenchSections, TheSynopsisNamesExactlyTheOptionsEachSectionTakes) {
    const std::string usage = benchUsage();
    // rfind with position 0 can match only at the very start, so the result is 0 for a text that
    // opens with these words and npos for others.
    ASSERT_EQ(usage.rfind("usage: lumivale-bench ", 0), 0u) << usage;
    EXPECT_EQ(usage.rfind(benchSynopsis, 0), 0u) << "the help opens with the synopsis";

    // The synopsis with its continuation lines joined: one entry per section.
    std::vector<std::string> lines;
    const std::string synopsis = benchSynopsis;
    size_t start = 0;
    // The loop relies on the synopsis ending with a newline: the last end + 1 then equals the size
    // and stops it.
    while (start < synopsis.size()) {
        const size_t end = synopsis.find('\n', start);
        const std::string line = synopsis.substr(start, end - start);
        if (line.find("lumivale-bench") != std::string::npos) {
            lines.push_back(line);
        } else {
            // A line without the program's name continues the entry before it, so the first
            // synopsis line has to carry the name, or there would be no entry to extend.
            lines.back() += line;
        }
        start = end + 1;
    }
    // A new option has to be added here, and to the flags below if it takes no value. An option
    // left out of this list is compared with neither the parser nor the help.
    const std::vector<std::string> allOptions = {
        "--data",  "--frames", "--warmup",        "--repeat",     "--runs",     "--model",
        "--quick", "--json",   "--globe-texture", "--height-map", "--markdown", "--fail-on-missed"};
    const std::vector<std::string> flags = {"--quick", "--fail-on-missed"};
    // The marker finds a section's synopsis entry. Frames is matched in brackets, and the blanks
    // around the other words keep " model " from matching inside "[--model".
    const struct {
        std::string section;
        std::string marker;
    } sections[] = {{"frames", "[frames]"},
                    {"images", " images "},
                    {"model", " model "},
                    {"memory", " memory "},
                    {"fidelity", " fidelity "}};
    for (const auto& section : sections) {
        // The pointer refers into lines, which must not grow from here on.
        const std::string* line = nullptr;
        for (const std::string& candidate : lines) {
            if (candidate.find(section.marker) != std::string::npos) {
                line = &candidate;
            }
        }
        ASSERT_NE(line, nullptr) << section.section << " has no synopsis line";
        EXPECT_NE(usage.find("\n" + section.section), std::string::npos)
            << section.section << " is not described";
        for (const std::string& option : allOptions) {
            // The opening bracket ties the match to the synopsis notation for an option, so the
            // bare name elsewhere in the entry does not count as listed.
            const bool listed = line->find("[" + option) != std::string::npos;
            const bool flag = std::find(flags.begin(), flags.end(), option) != flags.end();
            // The value "1" suits number options and file options alike, so a refusal means that
            // the section does not take the option, not that its value is bad.
            const Parsed parsed =
                flag ? parse({section.section, option}) : parse({section.section, option, "1"});
            // Comparing the two booleans catches both mistakes: an option that is listed but
            // refused, and one that is accepted but not listed.
            EXPECT_EQ(parsed.accepted, listed)
                << section.section << " " << option << ": " << parsed.error;
            EXPECT_NE(usage.find("  " + option), std::string::npos)
                << option << " is not explained";
        }
    }
}

// Fills in the median alone and keeps the order of the list. The other fields of the summary stay
// at their defaults, so the image goals have to come from names and medians.
ImageFigures imageFigures(const std::vector<std::pair<std::string, double>>& medians) {
    ImageFigures figures;
    for (const auto& [name, median] : medians) {
        Summary time;
        time.median = median;
        figures.timings.push_back({name, time});
    }
    return figures;
}

TEST(BenchSections, ImageGoalsPairEachTimingWithItsOwnYardstick) {
    // Binary fractions, so that the ratios at the limits are exact.
    const double unit = 1.0 / 64.0;
    // The single level-0 store counts in both sums. Grey adds up to 1 + 1 + 2 = 4 units and colour
    // to 2 + 2.125 + 2 = 6.125, so loading colour at 8.5 units comes to about 1.39 against a limit
    // of 1.3.
    const ImageFigures figures = imageFigures({
        {"libjpeg decode, grey", unit},
        {"makeNormalMap, grey", unit},  // 1.0: at the limit, met
        {"level-0 store", 2.0 * unit},
        {"loadNormalMap, grey", 5.2 * unit},  // 5.2 / 4 = 1.3: at the limit, met
        {"libjpeg decode, colour", 2.0 * unit},
        {"makeNormalMap, colour", 2.125 * unit},  // 1.0625: missed
        {"loadNormalMap, colour", 8.5 * unit},    // 8.5 / 6.125: missed
        {"readBmp, 24-bit", 0.25 * unit},
        {"stb_image, same BMP", unit},  // 0.25
        {"readTga, 24-bit", unit},      // no stb_image figure: unmet
    });
    const std::vector<Goal> goals = imageGoals(figures);
    // The rows stand in the order in which imageGoals returns its goals, because the loop below
    // pairs them by index.
    const struct {
        const char* name;
        double ratio;
        double limit;
        bool met;
    } expected[] = {
        {"makeNormalMap, grey / libjpeg decode, grey", 1.0, 1.0, true},
        {"makeNormalMap, colour / libjpeg decode, colour", 1.0625, 1.0, false},
        {"loadNormalMap, grey / (libjpeg decode, grey + makeNormalMap, grey + level-0 store)",
         5.2 / 4.0, 1.3, true},
        {"loadNormalMap, colour / (libjpeg decode, colour + makeNormalMap, colour + level-0 "
         "store)",
         8.5 / 6.125, 1.3, false},
        {"readBmp, 24-bit / stb_image, same BMP", 0.25, 1.0, true},
        {"readTga, 24-bit / stb_image, same TGA", std::nan(""), 1.0, false},
    };
    // This has to be fatal: with more goals than rows the loop would read past the end of
    // expected.
    ASSERT_EQ(goals.size(), std::size(expected));
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_EQ(goals[i].name, expected[i].name);
        // NaN compares unequal even to itself, so a missing yardstick needs its own check. Its
        // goal is still listed, but as unmet.
        if (std::isnan(expected[i].ratio)) {
            EXPECT_TRUE(std::isnan(goals[i].ratio)) << goals[i].name;
        } else {
            EXPECT_EQ(goals[i].ratio, expected[i].ratio) << goals[i].name;
        }
        EXPECT_EQ(goals[i].limit, expected[i].limit) << goals[i].name;
        EXPECT_EQ(goals[i].met(), expected[i].met) << goals[i].name;
    }
    EXPECT_NE(imageTable(figures).find("MISSED"), std::string::npos);
}

TEST(BenchSections, TheModelGoalComparesTimePerFaceOfTheLargestAndSmallestGrid) {
    // Every grid gets the same large median. If the goal used it, the 25000 and 200000 face grids
    // would give 0.125 in all three cases instead of the expected ratios.
    const auto grid = [](int faces, double best) {
        ModelLoad load;
        load.faces = faces;
        load.time.minimum = best;
        load.time.median = 10.0;  // the median is not the figure
        return load;
    };
    const struct {
        std::vector<ModelLoad> grids;
        double ratio;
        bool met;
    } cases[] = {
        {{grid(25000, 0.004), grid(200000, 0.032)}, 1.0, true},   // linear
        {{grid(25000, 0.004), grid(200000, 0.048)}, 1.5, true},   // at the limit
        {{grid(25000, 0.004), grid(200000, 0.256)}, 8.0, false},  // quadratic
        {{grid(25000, 0.004), grid(50000, 0.004)}, 0.5, true},
    };
    for (const auto& c : cases) {
        ModelFigures figures;
        figures.grids = c.grids;
        const std::vector<Goal> goals = modelGoals(figures);
        ASSERT_EQ(goals.size(), 1u);
        EXPECT_NEAR(goals[0].ratio, c.ratio, 1e-12);
        EXPECT_EQ(goals[0].limit, 1.5);
        EXPECT_EQ(goals[0].met(), c.met) << goals[0].ratio;
    }
    ModelFigures oneGrid;
    oneGrid.grids = {grid(25000, 0.004)};
    // Comparing the grid with itself would give a perfect 1.0, so a single grid must count as
    // unmet. The goal itself is still returned, which the index relies on.
    EXPECT_FALSE(modelGoals(oneGrid)[0].met()) << "one grid shows nothing about linearity";
}

// A picture of 243 MB decoded: each drawing with it against 4 x those bytes, the limit
// included; the drawings with the folder's own files give the baseline and no goal.
TEST(BenchSections, TheMemoryGoalsHoldEachPeakAgainstFourTimesTheDecodedBytes) {
    const auto run = [](const char* name, bool showModel, bool withPicture, long kilobytes) {
        MemoryCase measured;
        measured.name = name;
        measured.showModel = showModel;
        measured.withPicture = withPicture;
        measured.peakKilobytes = kilobytes;
        return measured;
    };
    MemoryFigures figures;
    figures.decodedBytes = 243000000;
    // The division drops a fraction: 972000000 / 1024 = 949218.75 becomes 949218 KB, a ratio just
    // under 4. One kilobyte more gives about 4.000001, so the two cases lie on either side of the
    // limit.
    const long fourTimes = 4 * 243000000L / 1024;
    figures.cases = {run("globe baseline", false, false, 136000),
                     run("globe texture", false, true, 386000),
                     run("model baseline", true, false, 173000),
                     run("model texture", true, true, fourTimes),
                     run("with a bump map", true, true, fourTimes + 1),
                     run("not measured", true, true, 0)};
    const std::vector<Goal> goals = memoryGoals(figures);
    // Six cases make four goals, because the two baselines have none. The goals keep the order of
    // the cases, so index 0 is the globe texture and index 3 the drawing that was not measured.
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_NEAR(goals[0].ratio, 386000.0 * 1024 / 243e6, 1e-9);
    EXPECT_TRUE(goals[0].met());
    EXPECT_NEAR(goals[1].ratio, 4.0, 1e-5);
    EXPECT_TRUE(goals[1].met()) << "at the limit";
    EXPECT_FALSE(goals[2].met());
    // Zero kilobytes would come out as a ratio of 0, far below the limit, so the missing figure
    // has to be recognised as such.
    EXPECT_FALSE(goals[3].met()) << "a drawing without a figure meets nothing";
    for (const Goal& goal : goals) {
        EXPECT_EQ(goal.limit, 4.0);
    }
    // What the picture adds is counted from the baseline of its own view.
    const std::string table = memoryTable(figures);
    // The globe adds 250000 KB, or 1.05 times the decoded bytes.
    EXPECT_NE(table.find(formatted("%16.2f", (386000.0 - 136000.0) * 1024 / 243e6)),
              std::string::npos)
        << table;
    // The model adds 776218 KB, or 3.27 times. Measured from the globe's baseline it would be
    // 3.43, so a mix-up of the views shows in the second decimal.
    EXPECT_NE(table.find(formatted("%16.2f", (fourTimes - 173000.0) * 1024 / 243e6)),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("MISSED"), std::string::npos) << table;
}

TEST(BenchSections, ProgressIsRewrittenInPlaceOnlyOnATerminal) {
    const std::string plain = progressText(ProgressStyle::Lines, "globe mode 1 phase 1", 1, 71);
    EXPECT_EQ(plain, "bench: [1/71] globe mode 1 phase 1\n");
    const std::string longer = progressText(ProgressStyle::InPlace, "images: warm-up round", 1, 3);
    const std::string shorter = progressText(ProgressStyle::InPlace, "loads", 3, 3);
    for (const std::string& text : {longer, shorter}) {
        EXPECT_EQ(text[0], '\r') << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
    EXPECT_GE(shorter.size(), longer.size()) << "a shorter step must cover a longer one";
    // The blank after "loads" is the start of the padding that wipes what a longer step left on
    // the line.
    EXPECT_EQ(shorter.rfind("\rbench: [3/3] loads ", 0), 0u) << shorter;

    TempDir work;
    const std::string path = work.path() + "/progress";
    for (const ProgressStyle style : {ProgressStyle::InPlace, ProgressStyle::Lines}) {
        // Opening with "wb" empties the file for the second style, and binary mode keeps line ends
        // as they were written.
        std::FILE* stream = std::fopen(path.c_str(), "wb");
        ASSERT_NE(stream, nullptr);
        ProgressLine line(style, stream);
        // The callback and show have to produce the same text, so one step goes through each.
        line.callback()("one", 1, 2);
        line.show("two", 2, 2);
        line.finish();
        // A second finish must add nothing, or the in-place text would end in two line ends.
        line.finish();
        // Closing flushes the buffered text, which has to happen before the file is read back.
        std::fclose(stream);
        const std::string text = readWholeFile(path);
        EXPECT_EQ(text, progressText(style, "one", 1, 2) + progressText(style, "two", 2, 2) +
                            (style == ProgressStyle::InPlace ? "\n" : ""))
            << "one line end after an in-place line, none after plain lines";
    }
}

// The name is checked before the run, but nothing is written until the figures are there: a
// run that fails or is stopped leaves an earlier report as it was, and no new file.
TEST(BenchSections, TheReportFileIsCheckedUpFrontAndWrittenOnlyAtTheEnd) {
    TempDir work;
    std::string error;
    {
        // The block ends the report's life before the next checks, so whatever its destructor does
        // has already happened by then.
        ReportFile report;
        // A folder that does not exist is refused at once. The message names the full path and the
        // report stays unchosen.
        EXPECT_FALSE(report.choose(work.path() + "/missing/x.json", error));
        EXPECT_NE(error.find(work.path() + "/missing/x.json"), std::string::npos) << error;
        EXPECT_FALSE(report.isChosen());
    }
    const std::string path = work.path() + "/report.json";
    {
        ReportFile report;
        ASSERT_TRUE(report.choose(path, error)) << error;
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing before the figures";
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "a run that failed leaves no file";
    const std::string earlier = work.write("earlier.json", "{\"earlier\": true}\n");
    {
        ReportFile report;
        ASSERT_TRUE(report.choose(earlier, error)) << error;
        EXPECT_EQ(readWholeFile(earlier), "{\"earlier\": true}\n") << "kept until the end";
        ASSERT_TRUE(report.write("{}\n", error)) << error;
    }
    EXPECT_EQ(readWholeFile(earlier), "{}\n");
    // A directory_iterator skips the dot entries, so the 1 is earlier.json alone. This also shows
    // that the unwritten report.json left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";
}

}  // namespace
