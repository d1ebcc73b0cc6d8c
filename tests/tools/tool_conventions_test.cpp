// What every program's command line does alike: --help, --version, usage errors, and picture
// outputs chosen and checked by their names before any work is done.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/cli/usage.h"
#include "image/image.h"
#include "tests/support/child_process.h"
#include "tests/support/non_regular_paths.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/magick_decode.h"
#include "tests/tools/tool_runs.h"

namespace fs = std::filesystem;

namespace {

const char* const tools[] = {"lumivale-render", "lumivale-inspect", "lumivale-normalmap",
                             "make-assets"};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(ToolConventions, HelpIsTheUsageOnStandardOutputWithStatusZero) {
    for (const char* tool : tools) {
        SCOPED_TRACE(tool);
        const ToolRun run = runTool(tool, {"--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(firstLine(run.output).rfind(std::string("usage: ") + tool + " ", 0), 0u)
            << "first line: " << firstLine(run.output);
        EXPECT_NE(run.output.find("Exit status: 0 "), std::string::npos);
        EXPECT_EQ(run.errors, "");
    }
}

// The demo and every tool answer --help and --version with status 0 and refuse an unknown
// option with status 2 and the one shape of a usage error, before anything else is looked at
// (the demo needs no display for any of them).
TEST(ToolConventions, EveryProgramAnswersHelpVersionAndAnUnknownOptionAlike) {
    TempDir work;
    for (const char* program : {"lumivale", "lumivale-render", "lumivale-bench", "lumivale-inspect",
                                "lumivale-normalmap", "make-assets"}) {
        SCOPED_TRACE(program);
        const std::string name = program;
        const ToolRun help = runTool(name, {"--help"}, work.path());
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.output.rfind("usage: " + name + " ", 0), 0u) << help.output;
        EXPECT_NE(help.output.find("  --version "), std::string::npos) << help.output;
        EXPECT_NE(help.output.find("Exit status: 0 "), std::string::npos) << help.output;
        EXPECT_EQ(help.errors, "");

        const ToolRun version = runTool(name, {"--version"}, work.path());
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.output, name + " " + LUMIVALE_VERSION + "\n");
        EXPECT_EQ(version.errors, "");

        const ToolRun unknown = runTool(name, {"--bogus"}, work.path());
        EXPECT_EQ(unknown.status, 2);
        EXPECT_EQ(unknown.errors, name + ": unknown option '--bogus' (see " + name + " --help)\n");
        EXPECT_EQ(unknown.output, "");
    }
    EXPECT_TRUE(fs::is_empty(work.path())) << "no program wrote anything";
}

TEST(ToolConventions, AnUnusableCommandLineEndsWithTwoAndOneLinePointingToHelp) {
    TempDir work;
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {"lumivale-render", {"--bogus"}, "unknown option '--bogus'"},
        {"lumivale-render", {"--mode"}, "--mode needs a value"},
        {"lumivale-render", {}, "--out FILE.bmp is missing"},
        {"lumivale-inspect", {"--bogus", "x.bmp"}, "unknown option '--bogus'"},
        {"lumivale-inspect", {}, "no file to inspect"},
        {"lumivale-inspect", {"a.bmp", "b.bmp"}, "one file at a time"},
        {"lumivale-inspect", {"a.bmp", "--raw"}, "--raw needs a value"},
        {"lumivale-normalmap", {"--bogus"}, "unknown option '--bogus'"},
        {"lumivale-normalmap", {"in.bmp"}, "a height map and an output file are needed"},
        {"lumivale-normalmap", {"in.bmp", "out.bmp", "--strength", "soft"}, "--strength"},
        {"lumivale-normalmap", {"in.bmp", "out.bmp", "extra.bmp"}, "too many arguments"},
        {"make-assets", {"--bogus"}, "unknown option '--bogus'"},
        {"make-assets", {"out", "more"}, "unexpected argument 'more'"},
        {"make-assets", {}, "no output directory given"},
        {"lumivale-bench",
         {"images", "--frames", "3"},
         "--frames is not an option of 'lumivale-bench images'"},
        {"lumivale", {"--size", "big"}, "--size takes WxH"},
        {"lumivale", {"--", "--help"}, "unexpected argument '--help'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + testing::PrintToString(c.arguments));
        const ToolRun run = runTool(c.tool, c.arguments, work.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors.rfind(std::string(c.tool) + ": ", 0), 0u) << run.errors;
        EXPECT_NE(firstLine(run.errors).find(c.reason), std::string::npos) << run.errors;
        const std::string pointer = std::string(" (see ") + c.tool + " --help)\n";
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
        ASSERT_GE(run.errors.size(), pointer.size());
        EXPECT_EQ(run.errors.substr(run.errors.size() - pointer.size()), pointer) << run.errors;
        EXPECT_EQ(run.output, "");
    }
    EXPECT_TRUE(fs::is_empty(work.path())) << "a refused line writes nothing";
}

// An empty value is a usage error of every option of every program, refused in one wording
// before anything else is looked at: left to the option, it quietly meant the default (the
// usual asset folder, the font folder "/", no report at all).
TEST(ToolConventions, AnEmptyValueIsAUsageErrorEverywhere) {
    TempDir work;
    const std::string out = work.path() + "/out";
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        std::string option;
    } cases[] = {
        {"lumivale", {"--data", "", "--window"}, "--data"},
        {"lumivale-render", {"--data", "", "--out", out + ".bmp"}, "--data"},
        {"lumivale-render", {"--out", ""}, "--out"},
        {"lumivale-bench", {"images", "--quick", "--json", ""}, "--json"},
        {"lumivale-bench", {"fidelity", "--markdown", ""}, "--markdown"},
        {"lumivale-inspect", {"--raw", "", "x.bmp"}, "--raw"},
        {"lumivale-normalmap", {"--strength", "", "in.bmp", out + ".bmp"}, "--strength"},
        {"make-assets", {"--fonts", "", out}, "--fonts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " " + testing::PrintToString(c.arguments));
        const ToolRun run = runTool(c.program, c.arguments, work.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors,
                  usageErrorLine(c.program, c.option + " needs a value, not an empty one") + "\n");
        EXPECT_EQ(run.output, "");
    }
    EXPECT_TRUE(fs::is_empty(work.path())) << "a refused line writes nothing";
}

// A --data that names no folder is a usage error of the demo and of every tool that takes
// one, before anything else is looked at: status 2 and the one line, which says whether the
// folder is missing or a file (the demo needs no display for it).
TEST(ToolConventions, ADataFolderThatIsNoFolderIsAUsageErrorEverywhere) {
    TempDir work;
    const std::string aFile = work.write("assets.txt", "not a folder");
    const std::string missing = work.path() + "/none";
    const struct {
        std::string program;
        std::vector<std::string> section;  // the words before --data
        std::vector<std::string> rest;     // and after it
    } programs[] = {
        {"lumivale", {}, {"--window"}},
        {"lumivale-render", {}, {"--out", work.path() + "/x.bmp"}},
        {"lumivale-bench", {}, {"--quick", "--json", work.path() + "/x.json"}},
        {"lumivale-bench", {"model"}, {"--quick", "--json", work.path() + "/x.json"}},
    };
    const struct {
        std::string folder;
        std::string says;
    } folders[] = {
        {missing, "the data folder " + missing + " does not exist"},
        {aFile, "the data folder " + aFile + " is not a folder"},
    };
    for (const auto& program : programs) {
        for (const auto& folder : folders) {
            std::vector<std::string> arguments = program.section;
            arguments.insert(arguments.end(), {"--data", folder.folder});
            arguments.insert(arguments.end(), program.rest.begin(), program.rest.end());
            SCOPED_TRACE(program.program + " " + testing::PrintToString(arguments));
            const ToolRun run = runTool(program.program, arguments, work.path());
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.errors, usageErrorLine(program.program, folder.says) + "\n");
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1)
        << "nothing but the file is there";
}

// A picture's format comes from its name, and an unknown ending is a usage error before any
// input is read or anything is drawn: with an asset folder or input that is not there, the
// refusal must still be the one about the name.
TEST(ToolConventions, AnOutputNameWithAnotherEndingIsRefusedBeforeAnyWork) {
    TempDir work;
    const std::string missing = work.path() + "/missing";
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        std::string named;
    } cases[] = {
        {"lumivale-render", {"--data", missing, "--out", "shot.jpg"}, "shot.jpg"},
        {"lumivale-render", {"--data", missing, "--out", "shot"}, "shot"},
        {"lumivale-render",
         {"--data", missing, "--sheet", "--out", "sheet.bmp.txt"},
         "sheet.bmp.txt"},
        {"lumivale-normalmap", {missing + ".bmp", "normals.jpeg"}, "normals.jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + testing::PrintToString(c.arguments));
        const ToolRun run = runTool(c.tool, c.arguments, work.path());
        EXPECT_EQ(run.status, 2) << run.errors;
        EXPECT_NE(firstLine(run.errors)
                      .find("cannot write " + c.named + ": a picture is written as .bmp or .png"),
                  std::string::npos)
            << run.errors;
    }
    EXPECT_TRUE(fs::is_empty(work.path()));
}

// The output is checked before any work: before the assets are loaded or the input is read.
TEST(ToolConventions, AnOutputThatCannotBeWrittenFailsBeforeAnyWork) {
    TempDir work;
    const std::string missing = work.path() + "/missing";
    const std::string data = generatedData();
    const std::string input = work.path() + "/heights.bmp";
    Image heights;
    heights.components = 3;
    heights.width = 2;
    heights.height = 2;
    heights.pixels.assign(12, 100);
    ASSERT_TRUE(writeBmp(heights, input));
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {"lumivale-render",
         {"--data", data, "--out", missing + "/x.png"},
         "cannot write " + missing + "/x.png: the folder " + missing + " does not exist"},
        {"lumivale-render",
         {"--data", data, "--out", work.path() + "/folder.bmp"},
         "cannot write " + work.path() + "/folder.bmp: it is a folder"},
        {"lumivale-normalmap",
         {input, missing + "/n.bmp"},
         "cannot write " + missing + "/n.bmp: the folder " + missing + " does not exist"},
        {"lumivale-inspect",
         {missing + ".bmp", "--raw", missing + "/pixels.raw"},
         "cannot write " + missing + "/pixels.raw: the folder " + missing + " does not exist"},
    };
    fs::create_directory(work.path() + "/folder.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + testing::PrintToString(c.arguments));
        const ToolRun run = runTool(c.tool, c.arguments, work.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, std::string(c.tool) + ": " + c.reason + "\n");
    }
}

// An input that is a FIFO nobody writes to, a folder or a device is refused at once with status
// 1 and its name, as a missing file is; a plain open of the FIFO would wait for ever. (A model
// is the one kind whose JSON still says what was made of it, its load messages.)
TEST(ToolConventions, AnInputThatIsNoRegularFileIsRefusedAtOnce) {
    TempDir work;
    for (const std::string name : {"heights.bmp", "init.txt", "model.3ds"}) {
        for (const NonRegularPath& input : nonRegularPaths(work, name)) {
            const struct {
                const char* tool;
                std::vector<std::string> arguments;
            } runs[] = {
                {"lumivale-normalmap", {input.path, work.path() + "/normals.bmp"}},
                {"lumivale-inspect", {input.path}},
            };
            for (const auto& run : runs) {
                if (std::string(run.tool) == "lumivale-normalmap" && name != "heights.bmp") {
                    continue;
                }
                SCOPED_TRACE(std::string(run.tool) + " on " + input.label + " " + input.path);
                const ToolRun result = runTool(run.tool, run.arguments, work.path(), 20.0);
                EXPECT_EQ(result.status, 1) << result.errors;
                EXPECT_NE(result.errors.find(input.path), std::string::npos) << result.errors;
                if (name != "model.3ds") {
                    EXPECT_EQ(result.output, "") << "no JSON for what was not read";
                }
            }
        }
    }
    EXPECT_FALSE(fs::exists(work.path() + "/normals.bmp"));
}

TEST(ToolConventions, APngOutputHoldsTheSamePixelsAsTheBmpOutput) {
    TempDir work;
    const std::vector<std::string> state = {"--data", generatedData(), "--view", "globe", "--mode",
                                            "4",      "--size",        "61x37"};
    auto render = [&](const std::string& name) {
        std::vector<std::string> arguments = state;
        arguments.insert(arguments.end(), {"--out", name});
        const ToolRun run = runTool("lumivale-render", arguments, work.path());
        EXPECT_EQ(run.status, 0) << run.errors;
        return work.path() + "/" + name;
    };
    const std::string bmp = render("frame.bmp");
    const std::string png = render("frame.PNG");
    const std::string bytes = readWholeFile(png);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << "a .png name holds PNG bytes";

    const Image fromBmp = readBmp(bmp);
    ASSERT_EQ(fromBmp.width, 61);
    const std::vector<uint8_t> expected = rgbTopDown(fromBmp);
    EXPECT_EQ(magickRgbTopDown(png), expected);
    EXPECT_EQ(magickRgbTopDown(bmp), expected) << "the program and ImageMagick read the BMP alike";
}

}  // namespace
