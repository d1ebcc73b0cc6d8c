// The generated set as the demo sees it: every file through the demo's own readers, and the
// generator itself (same bytes on every run, usable errors).

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "platform/settings.h"
#include "tests/assets/generated_data.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_runs.h"

namespace {

// Expected result of decoding one generated picture. The file name is relative to the build's data
// folder, where readGenerated looks it up, and components counts the channels the reader delivers,
// not how the picture looks: the grey 24-bit TGA has 3, the grey-scale JPEG 1.
struct PictureCase {
    const char* file;
    int width;
    int height;
    int components;
};

// Sizes are powers of two, so the demo uploads them without resampling.
const PictureCase pictures[] = {
    {"font.bmp", 256, 256, 3},                // 24-bit BMP
    {"earth_NVIDIA_SDK.JPG", 2048, 1024, 1},  // grey-scale JPEG
    {"Earth.jpg", 2048, 1024, 3},             // colour JPEG
    {"024model/STONE.JPG", 512, 512, 3},
    {"024model/BRICK.JPG", 512, 512, 3},
    {"024model/BRICKbump.tga", 512, 512, 3},  // 24-bit TGA, grey
    {"024model/METAL.BMP", 256, 256, 3},
    {"024model/METALdot3.bmp", 256, 256, 3},
};

}  // namespace

TEST(GeneratedFiles, EveryPictureReadsWithItsSizeAndComponents) {
    for (const PictureCase& picture : pictures) {
        SCOPED_TRACE(picture.file);
        Image image;
        ASSERT_TRUE(readGenerated(picture.file, image));
        EXPECT_EQ(image.width, picture.width);
        EXPECT_EQ(image.height, picture.height);
        EXPECT_EQ(image.components, picture.components);
    }
}

TEST(GeneratedFiles, SettingsFileGivesTheDefaultsAndAsksAboutFullScreen) {
    Settings settings;
    // None of the starting values equals the expected one, so the checks below pass only if the
    // reader really sets width, height, colour depth and language.
    settings.width = 1;
    settings.height = 1;
    settings.colorBits = 1;
    Language language = Language::Slovak;
    const bool asks = readSettingsFile(generatedFile("init.txt").c_str(), settings, language);
    EXPECT_TRUE(asks);
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.colorBits, 24);
    EXPECT_EQ(language, Language::English);
}

TEST(GeneratedFiles, SettingsFileExplainsEveryKeyInAComment) {
    std::istringstream lines(readWholeFile(generatedFile("init.txt")));
    std::vector<std::string> keys;
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        const size_t start = line.find_first_not_of(" \t");
        // A blank line has no '=' and leaves at the first test, before start, which is npos there,
        // could be used as an index.
        if (equals == std::string::npos || line[start] == '/') {
            continue;  // a comment line or a blank one
        }
        const size_t comment = line.find('/');
        EXPECT_NE(comment, std::string::npos) << "no comment on: " << line;
        // A missing comment gives npos, the largest size_t, which would pass this comparison; that
        // is why its absence is checked separately above.
        EXPECT_GT(comment, equals) << "the key is commented out: " << line;
        // Cuts at the first space or '=', so "width = 800" yields "width". A key must begin in the
        // first column: a line indented by a space would yield an empty name and fail the list
        // below.
        keys.push_back(line.substr(0, line.find_first_of(" =")));
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"width", "height", "colorbit", "fullscreen", "language"}));
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
    const TempDir again;
    const ToolRun run = runTool("make-assets", {again.path()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    size_t compared = 0;
    // The walk covers the build's folder and looks up each file under the same relative path in
    // the fresh one, so the build's data must still be as generated: a file edited there fails the
    // byte comparison.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(generatedDataDir())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::filesystem::path relative =
            std::filesystem::relative(entry.path(), generatedDataDir());
        SCOPED_TRACE(relative.string());
        const std::filesystem::path copy = std::filesystem::path(again.path()) / relative;
        ASSERT_TRUE(std::filesystem::exists(copy));
        // EXPECT_TRUE on a comparison keeps a mismatch from printing both files, as EXPECT_EQ
        // would.
        EXPECT_TRUE(readWholeFile(entry.path().string()) == readWholeFile(copy.string()));
        ++compared;
    }
    // init.txt and the copy of what was written into it, font, two planet pictures, model and
    // five textures
    EXPECT_EQ(compared, 11u);
}

// Status 2 stands for arguments the tool rejects, 1 for a run that fails on a path, and 0 for
// success with silent standard error.
TEST(Generator, CommandLine) {
    const TempDir scratch;
    const std::string fontless = scratch.path() + "/fontless";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string errorPart;  // expected in standard error; empty: nothing at all
    };
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{}, 2, "no output directory"},
        {{"--frobnicate", fontless}, 2, "unknown option '--frobnicate'"},
        {{"one", "two"}, 2, "unexpected argument 'two'"},
        {{fontless, "--fonts"}, 2, "--fonts needs a value"},
        {{"/proc/make-assets-cannot-be-here"}, 1, "/proc/make-assets-cannot-be-here"},
        {{"--fonts", "/nonexistent-fonts", fontless},
         1,
         "/nonexistent-fonts/DejaVuSansMono-Bold.ttf"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.arguments));
        const ToolRun run = runTool("make-assets", test.arguments);
        EXPECT_EQ(run.status, test.status);
        // An empty errorPart needs its own branch: find("") matches at position 0 of any text, so
        // the search below would pass whatever was printed.
        if (test.errorPart.empty()) {
            EXPECT_EQ(run.errors, "");
        } else {
            EXPECT_NE(run.errors.find(test.errorPart), std::string::npos) << run.errors;
        }
    }
    // Of the printed text the table checks only standard error, so this extra run shows that the
    // usage goes to standard output.
    EXPECT_NE(runTool("make-assets", {"--help"}).output.find("usage: make-assets"),
              std::string::npos);
}
