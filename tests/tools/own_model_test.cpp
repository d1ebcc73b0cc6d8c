// A model of the user's own, made by another program and kept far from the data folder: the
// tools load it with its textures from beside it, the normal-map rules pick the file they
// should, and lumivale-render draws it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/image.h"
#include "tests/support/own_model.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_runs.h"

namespace fs = std::filesystem;

namespace {

// A ready normal map or a height map: a flat grey picture will do, since the rules go by the
// names and the inspector reports which file was taken.
void writeGrey(const std::string& path) {
    if (fs::path(path).extension() == ".bmp") {
        Image grey;
        grey.components = 3;
        grey.width = 16;
        grey.height = 16;
        grey.pixels.assign(16 * 16 * 3, 128);
        ASSERT_TRUE(writeBmp(grey, path));
        return;
    }
    std::string tga(18, '\0');
    tga[2] = 2;  // uncompressed true colour
    tga[12] = 16;
    tga[14] = 16;
    tga[16] = 24;
    tga += std::string(16 * 16 * 3, '\x80');
    std::ofstream(path, std::ios::binary) << tga;
}

}  // namespace

TEST(OwnModel, TheNormalMapRulesPickTheFileBesideTheTexture) {
    const struct {
        const char* label;
        std::vector<std::string> besideTexture;  // files written next to skin.bmp
        std::string chosen;                      // the normal map's file name
    } cases[] = {
        {"no map of its own: the texture's heights", {}, "skin.bmp"},
        {"a height map", {"skinbump.tga"}, "skinbump.tga"},
        {"a ready normal map wins over a height map",
         {"skinbump.tga", "skindot3.bmp"},
         "skindot3.bmp"},
    };
    for (const auto& c : cases) {
        TempDir work;
        OwnModel model;
        std::string error;
        ASSERT_TRUE(writeOwnModel(work.path(), model, error)) << error;
        const std::string folder = fs::path(model.modelFile).parent_path().string();
        for (const std::string& name : c.besideTexture) {
            writeGrey(folder + "/" + name);
        }
        const ToolRun inspected = runTool("lumivale-inspect", {model.modelFile});
        ASSERT_EQ(inspected.status, 0) << c.label << "\n" << inspected.output << inspected.errors;
        EXPECT_NE(inspected.output.find("\"colourTextureFile\": \"" + model.textureFile + "\""),
                  std::string::npos)
            << c.label << "\n"
            << inspected.output;
        EXPECT_NE(inspected.output.find("\"normalMapFile\": \"" + folder + "/" + c.chosen + "\""),
                  std::string::npos)
            << c.label << "\n"
            << inspected.output;
    }
}

TEST(OwnModel, LumivaleRenderDrawsItWithItsTexture) {
    TempDir work;
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(work.path(), model, error)) << error;
    const std::string own = work.path() + "/own.bmp";
    const std::string standard = work.path() + "/standard.bmp";
    // From a folder without data/: the assets come from beside the program, the model from its
    // own folder.
    const ToolRun drawn =
        runTool("lumivale-render", {"--model", model.modelFile, "--size", "320x240", "--out", own},
                work.path());
    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    const ToolRun usual =
        runTool("lumivale-render", {"--size", "320x240", "--out", standard}, work.path());
    ASSERT_EQ(usual.status, 0) << usual.errors;

    const CheckerPixels withOwn = countCheckerPixels(readImageFile(own));
    const CheckerPixels withUsual = countCheckerPixels(readImageFile(standard));
    EXPECT_GT(withOwn.red, 500) << "the cube's red squares";
    EXPECT_GT(withOwn.green, 500) << "the cube's green squares";
    EXPECT_LT(withUsual.red + withUsual.green, withOwn.red + withOwn.green);

    const ToolRun missing = runTool(
        "lumivale-render", {"--model", work.path() + "/none.3ds", "--out", own}, work.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find(work.path() + "/none.3ds"), std::string::npos) << missing.errors;
}
