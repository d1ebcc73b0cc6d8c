// The default model as lumivale-inspect reports it: loaded the way the scene loads it, from
// the build folder, each material with the normal map of the path it was made for.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/assets/generated_data.h"
#include "tests/tools/json_reader.h"
#include "tests/tools/tool_runs.h"

namespace {

class InspectedModel : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene's relative path, from the folder the demo runs in.
        const ToolRun run =
            runTool("lumivale-inspect", {"data/024model/model.3ds"}, LUMIVALE_BUILD_DIR);
        ASSERT_EQ(run.status, 0) << run.errors;
        std::string error;
        ASSERT_TRUE(parseJson(run.output, report, error)) << error;
    }
    JsonValue report;
};

}  // namespace

TEST_F(InspectedModel, LoadsWithoutAnyMessage) {
    EXPECT_EQ(report["kind"].text, "model");
    EXPECT_FALSE(report["loadFailed"].boolean);
    EXPECT_TRUE(report["messages"].items.empty());
}

TEST_F(InspectedModel, EachMaterialTakesTheNormalMapPathItWasMadeFor) {
    // The first candidate of the naming rule that exists wins, so each file named here also
    // shows that no earlier candidate is present.
    const std::map<std::string, std::string> expected{
        {"STONE", "data/024model/STONE.JPG"},      // no dot3 or bump file: its own picture
        {"BRICK", "data/024model/BRICKbump.tga"},  // a height map
        {"METAL", "data/024model/METALdot3.bmp"},  // a ready normal map
    };
    const auto& materials = report["materials"].items;
    ASSERT_EQ(materials.size(), expected.size());
    for (const JsonValue& material : materials) {
        const std::string name = material["name"].text;
        SCOPED_TRACE(name);
        ASSERT_EQ(expected.count(name), 1u);
        EXPECT_EQ(material["normalMapFile"].text, expected.at(name));
        EXPECT_GE(material["textureIndex"].number, 0);
        EXPECT_GE(material["bumpIndex"].number, 0);
    }
}

TEST_F(InspectedModel, EveryObjectIsDrawnByTheBumpPasses) {
    const auto& objects = report["objects"].items;
    ASSERT_FALSE(objects.empty());
    double faces = 0;
    for (const JsonValue& object : objects) {
        SCOPED_TRACE(object["name"].text);
        EXPECT_TRUE(object["hasTexture"].boolean);
        EXPECT_TRUE(object["hasTangents"].boolean);
        EXPECT_EQ(object["texCoordCount"].number, object["vertexCount"].number);
        ASSERT_GE(object["materialIndex"].number, 0);
        const JsonValue& material =
            report["materials"].items.at(static_cast<size_t>(object["materialIndex"].number));
        EXPECT_GE(material["bumpIndex"].number, 0);
        faces += object["faceCount"].number;
    }
    EXPECT_GE(faces, 5000);
    EXPECT_LE(faces, 30000);
}
