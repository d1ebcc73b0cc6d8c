// lumivale-inspect on models: what the demo's loader makes of a file, with the normal map each
// material got, and an exit status that says whether the demo could use it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/model3ds/model_files.h"
#include "tests/model3ds/model_gl.h"

namespace {

// Runs the built tool as a separate process on files written to the fixture's temporary directory,
// so the tests see just what a user sees: the output and the exit status.
class InspectModel : public ModelGlTest {
  protected:
    // The single quotes keep a path with spaces as one shell argument; a path that itself holds a
    // single quote would end the quoting early.
    Command inspect(const std::string& path) {
        return run(std::string(LUMIVALE_BUILD_DIR) + "/lumivale-inspect '" + path + "'");
    }
};

TEST_F(InspectModel, ListsObjectsMaterialsAndTheNormalMapUsed) {
    writeSolidBmp("STONE.BMP", 90, 90, 90);
    writeSolidTga("STONEdot3.tga", 200, 127, 180);
    writeSolidBmp("WOOD.BMP", 90, 90, 90);
    writeSolidBmp("WOODbump.bmp", 90, 90, 90);
    File3ds file;
    Material3ds stone = namedMaterial("STONE");
    stone.textureMap = TextureMap3ds{"STONE.BMP"};
    stone.shininess = 30;
    // The quotes in the name test the escaping: printed raw, they would end the JSON string early
    // and the parse below would fail.
    Material3ds wood = namedMaterial("WOOD \"oak\"");
    // This name sits inside the material block instead of in a texture map, and the reader takes
    // it as the texture all the same. WOODbump.bmp can be found only if it does.
    wood.mapNameInMaterial = "WOOD.BMP";
    file.materials = {stone, wood};
    file.objects = {triangle("rock", "STONE"), triangle("plank", "WOOD \"oak\"")};
    const std::string path = dir.path() + "/model.3ds";
    std::string error;
    ASSERT_TRUE(write3dsFile(file, path, error)) << error;

    const Command result = inspect(path);
    EXPECT_EQ(result.status, 0) << result.output;
    // With exceptions switched off, bad JSON comes back as a discarded value, so the next line can
    // fail with the tool's output in the message.
    const nlohmann::json json = nlohmann::json::parse(result.output, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << result.output;
    EXPECT_EQ(json["kind"], "model");
    EXPECT_EQ(json["loadFailed"], false);
    ASSERT_EQ(json["objects"].size(), 2u) << result.output;
    // Comparing the whole object also fails on a key that is added or dropped, so a new field in
    // the output must be entered here.
    EXPECT_EQ(json["objects"][0], nlohmann::json({{"name", "rock"},
                                                  {"vertexCount", 3},
                                                  {"faceCount", 1},
                                                  {"texCoordCount", 3},
                                                  {"materialIndex", 0},
                                                  {"hasTexture", true},
                                                  {"hasTangents", true}}));
    ASSERT_EQ(json["materials"].size(), 2u) << result.output;
    const nlohmann::json& stoneJson = json["materials"][0];
    const nlohmann::json& woodJson = json["materials"][1];
    EXPECT_EQ(woodJson["name"], "WOOD \"oak\"");
    EXPECT_EQ(stoneJson["shininess"], 30.0);
    EXPECT_EQ(stoneJson["textureIndex"], 0);
    // Normal maps follow the colour textures, one slot per material: with two materials, material
    // 0 has its normal map at 0 + 2 = 2.
    EXPECT_EQ(stoneJson["bumpIndex"], 2);
    EXPECT_EQ(stoneJson["normalMapFile"], dir.path() + "/STONEdot3.tga");
    EXPECT_EQ(woodJson["normalMapFile"], dir.path() + "/WOODbump.bmp");
}

TEST_F(InspectModel, FilesTheDemoCannotUseExitWithStatusOne) {
    // The explicit length keeps the zero bytes, at which a plain literal would stop. The chunk
    // header claims 0x40 = 64 bytes, but the file ends after 6.
    const std::string damaged = dir.write("damaged.3ds", std::string("MM\x40\0\0\0", 6));
    const std::string foreign = dir.write("foreign.3ds", "not a model");
    struct Case {
        std::string path;
        std::string message;
    };
    // The messages are matched letter for letter, odd spelling included. The third path is never
    // written, so the tool meets a file that does not exist.
    const Case cases[] = {
        {damaged, "Damaged 3DS file " + damaged},
        {foreign, "Unable to load PRIMARY chuck from file: " + foreign + "!"},
        {dir.path() + "/absent.3ds", "Unable to find the file: " + dir.path() + "/absent.3ds!"},
    };
    for (const Case& c : cases) {
        const Command result = inspect(c.path);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("lumivale-inspect: " + c.path + ": "), std::string::npos)
            << result.output;
    }
    const Command help = run(std::string(LUMIVALE_BUILD_DIR) + "/lumivale-inspect --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find(".3ds"), std::string::npos);
}

}  // namespace
