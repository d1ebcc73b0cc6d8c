// A user's own model with its textures as they come from elsewhere: a PNG named in another
// letter case, a Windows path, a grey-scale TGA, and files that are there but cannot be read.
// The model is an OBJ turned into 3DS by assimp, drawn by lumivale-render and read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/png_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/own_model.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/own_model_pictures.h"
#include "tests/tools/tool_runs.h"

namespace fs = std::filesystem;

namespace {

TEST(OwnTextures, APngNamedInAnotherCaseAndAWindowsPathAreDrawn) {
    const struct {
        const char* label;
        OwnTexture texture;
    } cases[] = {
        {"a PNG named in capitals", {"SKIN.PNG", "skin.png"}},
        {"a Windows path", {".\\maps\\Skin.bmp", "maps/skin.bmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir work;
        OwnModel model;
        std::string error;
        ASSERT_TRUE(writeOwnModel(work.path(), model, error, c.texture)) << error;
        // The textured phase of mode 1 shows the file's own texels.
        const CheckerPixels textured =
            countCheckerPixels(drawnPhase(work, model.modelFile, "1", "4"));
        EXPECT_GT(textured.red, 500) << "the texture's red squares";
        EXPECT_GT(textured.green, 500) << "the texture's green squares";
        // N.L per pixel, from the normal map the texture itself gives.
        EXPECT_GT(litPixels(drawnPhase(work, model.modelFile, "2", "3")), 2000);
        const ToolRun inspected = runTool("lumivale-inspect", {model.modelFile});
        EXPECT_EQ(inspected.status, 0) << inspected.errors;
        EXPECT_NE(inspected.output.find("\"colourTextureFile\": \"" + model.textureFile + "\""),
                  std::string::npos)
            << inspected.output;
    }
}

TEST(OwnTextures, AGreyTgaTextureIsLitPerPixel) {
    TempDir work;
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(work.path(), model, error, {"stone.tga", "stone.tga"})) << error;
    const Image lit = drawnPhase(work, model.modelFile, "2", "3");
    EXPECT_GT(litPixels(lit), 2000);
    const ToolRun inspected = runTool("lumivale-inspect", {model.textureFile});
    EXPECT_EQ(inspected.status, 0) << inspected.errors;
    EXPECT_NE(inspected.output.find("\"components\": 1"), std::string::npos) << inspected.output;
}

// The messages the demo would show keep their text; standard error says before them what is
// wrong with the file, and the tool's last line repeats the messages themselves.
TEST(OwnTextures, FilesThatAreThereButCannotBeReadSayWhy) {
    TempDir work;
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(work.path(), model, error, {"skin.png", "skin.png"})) << error;
    const std::uintmax_t size = fs::file_size(model.textureFile);
    fs::resize_file(model.textureFile, size - 20);  // into the IDAT chunk or the end chunk
    const std::string gif = work.write("earth.gif", "GIF89a, then the rest of a picture");
    const std::string out = work.path() + "/never.bmp";
    const struct {
        const char* label;
        std::vector<std::string> arguments;
        std::string file;
        std::string reasonStart;
    } cases[] = {
        {"a damaged PNG texture",
         {"--model", model.modelFile, "--out", out},
         model.textureFile,
         "its data is damaged: truncated at byte " + std::to_string(size - 20) + ", inside its "},
        {"an unsupported globe picture",
         {"--view", "globe", "--globe-texture", gif, "--out", out},
         gif,
         "its format is not supported: it is a GIF picture; BMP, TGA, JPEG and PNG pictures are "
         "read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ToolRun run = runTool("lumivale-render", c.arguments, work.path());
        EXPECT_EQ(run.status, 1);
        const std::vector<std::string> lines = linesOf(run.errors);
        const std::string reason = "cannot read " + c.file + ": " + c.reasonStart;
        const std::string box = std::string("Nenájdený súbor: ") + c.file;
        size_t reasonLine = lines.size(), boxLine = lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(reason, 0) == 0) {
                reasonLine = i;
            }
            if (lines[i] == box) {
                boxLine = i;
            }
        }
        ASSERT_LT(reasonLine, lines.size()) << "wanted a line starting: " << reason << "\ngot:\n"
                                            << run.errors;
        ASSERT_LT(boxLine, lines.size()) << "wanted: " << box << "\ngot:\n" << run.errors;
        EXPECT_LT(reasonLine, boxLine) << "the reason comes before the message";
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("the scene could not be built from "), std::string::npos)
            << lines.back();
        EXPECT_NE(lines.back().find(": " + box), std::string::npos) << lines.back();
        EXPECT_EQ(run.errors.find("see the messages"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(out));
    }
}

// The globe's own pictures given as PNG draw exactly as the same pixels given as BMP.
TEST(OwnTextures, GlobePicturesInPngDrawAsTheSamePixelsInBmp) {
    TempDir work;
    Image picture;
    picture.components = 3;
    picture.width = 256;
    picture.height = 128;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels.insert(picture.pixels.end(),
                                  {uint8_t(x), uint8_t(y * 2), uint8_t((x * y) % 251)});
        }
    }
    const struct {
        const char* option;
        const char* mode;  // 1.4 shows the colour picture, 2.3 the normal map of the heights
        const char* phase;
    } cases[] = {{"--globe-texture", "1", "4"}, {"--height-map", "2", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // arguments: the option with the picture's file, or none for the folder's own.
        const auto draw = [&](std::vector<std::string> arguments, const std::string& name) {
            const std::string out = work.path() + "/" + name + ".bmp";
            arguments.insert(arguments.end(), {"--view", "globe", "--mode", c.mode, "--phase",
                                               c.phase, "--size", "160x120", "--out", out});
            const ToolRun run = runTool("lumivale-render", arguments);
            EXPECT_EQ(run.status, 0) << run.errors;
            return readImageFile(out);
        };
        const std::string png = work.path() + "/picture.png";
        const std::string bmp = work.path() + "/picture.bmp";
        ASSERT_TRUE(writePng(picture, png));
        ASSERT_TRUE(writeBmp(picture, bmp));
        const Image fromPng = draw({c.option, png}, "png");
        ASSERT_FALSE(fromPng.empty());
        EXPECT_EQ(fromPng.pixels, draw({c.option, bmp}, "bmp").pixels);
        EXPECT_NE(fromPng.pixels, draw({}, "own").pixels) << "the picture was not used";
    }
}

TEST(OwnTextures, TheImageToolsReadPngAndSayWhyTheyCannot) {
    TempDir work;
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(work.path(), model, error, {"skin.png", "skin.png"})) << error;
    const ToolRun inspected = runTool("lumivale-inspect", {model.textureFile});
    EXPECT_EQ(inspected.status, 0) << inspected.errors;
    EXPECT_NE(inspected.output.find("\"components\": 3"), std::string::npos) << inspected.output;

    // The normal map of a PNG height map is that of the same picture as a BMP.
    const Image heights = readImageFile(model.textureFile);
    const std::string bmp = work.path() + "/heights.bmp";
    ASSERT_TRUE(writeBmp(heights, bmp));
    const std::string fromPng = work.path() + "/png-normals.bmp";
    const std::string fromBmp = work.path() + "/bmp-normals.bmp";
    EXPECT_EQ(runTool("lumivale-normalmap", {model.textureFile, fromPng}).status, 0);
    EXPECT_EQ(runTool("lumivale-normalmap", {bmp, fromBmp}).status, 0);
    EXPECT_EQ(readImageFile(fromPng).pixels, readImageFile(fromBmp).pixels);

    const std::string text = work.write("notes.png", "not a picture at all\n");
    const ToolRun refused = runTool("lumivale-normalmap", {text, work.path() + "/n.bmp"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, "lumivale-normalmap: " + text +
                                  ": its format is not supported: it is a text file, not a PNG "
                                  "picture\n");
    const ToolRun notInspected = runTool("lumivale-inspect", {text});
    EXPECT_EQ(notInspected.status, 1);
    EXPECT_EQ(notInspected.errors, "lumivale-inspect: " + text +
                                       ": its format is not supported: it is a text file, not a "
                                       "PNG picture\n");
    const std::string gif = work.write("anim.gif", "GIF89a, then the rest of a picture");
    const ToolRun unknown = runTool("lumivale-inspect", {gif});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.errors.find("; it is a GIF picture"), std::string::npos) << unknown.errors;
}

}  // namespace
