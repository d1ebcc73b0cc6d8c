// The default model as lumivale-inspect reports it: loaded the way the scene loads it, from
// the build folder, each material with the normal map of the path it was made for.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/assets/generated_data.h"
#include "tests/tools/json_shape.h"
#include "tests/tools/report_shapes.h"
#include "tests/tools/tool_runs.h"

namespace {

class InspectedModel : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene's relative path, from the folder the demo runs in.
        const ToolRun run =
            runTool("lumivale-inspect", {"data/024model/model.3ds"}, LUMIVALE_BUILD_DIR);
        ASSERT_EQ(run.status, 0) << run.errors;
        report = parsedJson(run.output);
    }
    nlohmann::json report;
};

}  // namespace

TEST_F(InspectedModel, LoadsWithoutAnyMessage) {
    expectShape(report, inspectedModelShape());
    EXPECT_EQ(report["file"], "data/024model/model.3ds");
    EXPECT_EQ(report["kind"], "model");
    EXPECT_FALSE(report["loadFailed"].get<bool>());
    EXPECT_TRUE(report["messages"].empty());
}

TEST_F(InspectedModel, MaterialsHoldTheirColoursAsFourNumbers) {
    ASSERT_FALSE(report["materials"].empty());
    const nlohmann::json& stone = report["materials"][0];
    EXPECT_EQ(stone["name"], "STONE");
    EXPECT_EQ(stone["textureFile"], "STONE.JPG");
    for (const char* colour : {"ambient", "diffuse", "specular", "emission"}) {
        EXPECT_EQ(stone[colour].size(), 4u) << colour;
    }
    // 64 / 255 as the generator writes it, with the six digits the inspector keeps.
    EXPECT_EQ(stone["ambient"][0].get<double>(), 0.25098);
    EXPECT_EQ(stone["ambient"][3].get<double>(), 1.0);
    EXPECT_EQ(stone["shininess"].get<double>(), 12.0);
}

TEST_F(InspectedModel, EachMaterialTakesTheNormalMapPathItWasMadeFor) {
    // The first candidate of the naming rule that exists wins, so each file named here also
    // shows that no earlier candidate is present.
    const std::map<std::string, std::string> expected{
        {"STONE", "data/024model/STONE.JPG"},      // no dot3 or bump file: its own picture
        {"BRICK", "data/024model/BRICKbump.tga"},  // a height map
        {"METAL", "data/024model/METALdot3.bmp"},  // a ready normal map
    };
    const nlohmann::json& materials = report["materials"];
    ASSERT_EQ(materials.size(), expected.size());
    for (const nlohmann::json& material : materials) {
        const std::string name = material["name"];
        SCOPED_TRACE(name);
        ASSERT_EQ(expected.count(name), 1u);
        EXPECT_EQ(material["normalMapFile"], expected.at(name));
        EXPECT_GE(material["textureIndex"].get<int>(), 0);
        EXPECT_GE(material["bumpIndex"].get<int>(), 0);
    }
}

TEST_F(InspectedModel, EveryObjectIsDrawnByTheBumpPasses) {
    const nlohmann::json& objects = report["objects"];
    ASSERT_FALSE(objects.empty());
    int faces = 0;
    for (const nlohmann::json& object : objects) {
        SCOPED_TRACE(object["name"].get<std::string>());
        EXPECT_TRUE(object["hasTexture"].get<bool>());
        EXPECT_TRUE(object["hasTangents"].get<bool>());
        EXPECT_EQ(object["texCoordCount"], object["vertexCount"]);
        ASSERT_GE(object["materialIndex"].get<int>(), 0);
        const nlohmann::json& material =
            report["materials"].at(object["materialIndex"].get<size_t>());
        EXPECT_GE(material["bumpIndex"].get<int>(), 0);
        faces += object["faceCount"].get<int>();
    }
    EXPECT_GE(faces, 5000);
    EXPECT_LE(faces, 30000);
}
