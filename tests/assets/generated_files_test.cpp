// The generated set as the demo sees it: every file through the demo's own readers, and the
// generator itself (same bytes on every run, usable errors).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "app/settings.h"
#include "tests/assets/generated_data.h"

namespace {

struct PictureCase {
    const char* file;
    int width;
    int height;
    int components;
};

// Sizes are powers of two, so the demo uploads them without resampling.
const PictureCase pictures[] = {
    {"font.bmp", 256, 256, 3},           {"earth_NVIDIA_SDK.JPG", 2048, 1024, 1},
    {"Earth.jpg", 2048, 1024, 3},        {"024model/STONE.JPG", 512, 512, 3},
    {"024model/BRICK.JPG", 512, 512, 3}, {"024model/BRICKbump.tga", 512, 512, 3},
    {"024model/METAL.BMP", 256, 256, 3}, {"024model/METALdot3.bmp", 256, 256, 3},
};

std::string readWholeFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::string generatorPath() {
    return std::string(LUMIVALE_BUILD_DIR) + "/make-assets";
}

// Runs the generator with `arguments`, returning its exit status; its standard error lands in
// `errors`.
int runGenerator(const std::string& arguments, std::string& errors) {
    const std::string errorFile =
        (std::filesystem::temp_directory_path() / "make-assets-test-stderr.txt").string();
    const std::string command = generatorPath() + " " + arguments + " >/dev/null 2>" + errorFile;
    const int status = std::system(command.c_str());
    errors = readWholeFile(errorFile);
    std::filesystem::remove(errorFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    settings = Settings{};
    settings.width = 1;
    settings.height = 1;
    settings.colorBits = 1;
    currentLanguage = Language::Slovak;
    const bool asks = readSettingsFile(generatedFile("init.txt").c_str());
    EXPECT_TRUE(asks);
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.colorBits, 24);
    EXPECT_EQ(currentLanguage, Language::English);
    settings = Settings{};
}

TEST(GeneratedFiles, SettingsFileExplainsEveryKeyInAComment) {
    std::istringstream lines(readWholeFile(generatedFile("init.txt")));
    std::vector<std::string> keys;
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        const size_t start = line.find_first_not_of(" \t");
        if (equals == std::string::npos || line[start] == '/') {
            continue;  // a comment line or a blank one
        }
        const size_t comment = line.find('/');
        EXPECT_NE(comment, std::string::npos) << "no comment on: " << line;
        EXPECT_GT(comment, equals) << "the key is commented out: " << line;
        keys.push_back(line.substr(0, line.find_first_of(" =")));
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"width", "height", "colorbit", "fullscreen", "language"}));
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
    const std::filesystem::path again =
        std::filesystem::temp_directory_path() / "make-assets-test-again";
    std::filesystem::remove_all(again);
    std::string errors;
    ASSERT_EQ(runGenerator(again.string(), errors), 0) << errors;
    EXPECT_EQ(errors, "");
    size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(generatedDataDir())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::filesystem::path relative =
            std::filesystem::relative(entry.path(), generatedDataDir());
        SCOPED_TRACE(relative.string());
        ASSERT_TRUE(std::filesystem::exists(again / relative));
        EXPECT_TRUE(readWholeFile(entry.path().string()) ==
                    readWholeFile((again / relative).string()));
        ++compared;
    }
    EXPECT_EQ(compared, 10u);  // init.txt, font, two planet pictures, model and five textures
    std::filesystem::remove_all(again);
}

TEST(Generator, CommandLine) {
    struct Case {
        const char* arguments;
        int status;
        const char* errorPart;  // expected in standard error; empty: nothing at all
    };
    const Case cases[] = {
        {"--help", 0, ""},
        {"", 2, "no output directory"},
        {"--frobnicate out", 2, "unexpected argument '--frobnicate'"},
        {"one two", 2, "unexpected argument 'two'"},
        {"/proc/make-assets-cannot-be-here", 1, "/proc/make-assets-cannot-be-here"},
        {"--fonts /nonexistent-fonts /tmp/make-assets-test-fonts", 1,
         "/nonexistent-fonts/DejaVuSansMono-Bold.ttf"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        std::string errors;
        EXPECT_EQ(runGenerator(test.arguments, errors), test.status);
        if (*test.errorPart) {
            EXPECT_NE(errors.find(test.errorPart), std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors, "");
        }
    }
    std::filesystem::remove_all("/tmp/make-assets-test-fonts");
}
