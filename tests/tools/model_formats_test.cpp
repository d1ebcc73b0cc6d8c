// Models in the formats people have, read directly: an OBJ with its MTL, the glTF 2 and the STL
// assimp writes from it, and a binary glTF holding its pictures itself. lumivale-render frames
// and lights each per pixel; the OBJ's own normal map wins over the one the naming rule would
// find; the glTF gives the OBJ's pictures; a file cut short gives one message and status 1.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/format_fixtures.h"
#include "tests/support/own_model.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/own_model_pictures.h"
#include "tests/tools/tool_runs.h"

namespace {

class ModelFormats : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(writeFormatFixtures(work.path(), files, error)) << error;
    }

    TempDir work;
    FormatFixtures files;
};

// The largest difference of one channel between two pictures of one size, and how many pixels
// differ at all.
struct Difference {
    int largest = 256;
    long pixels = 0;
};

Difference difference(const Image& a, const Image& b) {
    Difference found;
    if (a.width != b.width || a.height != b.height || a.components != b.components || a.empty()) {
        return found;
    }
    found.largest = 0;
    const size_t step = size_t(a.components);
    for (size_t i = 0; i < a.pixels.size(); i += step) {
        int pixel = 0;
        for (size_t c = 0; c < step; ++c) {
            pixel = std::max(pixel, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        }
        found.largest = std::max(found.largest, pixel);
        found.pixels += pixel > 0 ? 1 : 0;
    }
    return found;
}

::testing::AssertionResult withinOne(const Image& a, const Image& b) {
    const Difference found = difference(a, b);
    if (found.largest <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "a channel differs by " << found.largest << ", in " << found.pixels << " pixels";
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(text)) {
        if (line.rfind(start, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace

TEST_F(ModelFormats, EachIsFramedAndLitPerPixelWithItsTexture) {
    const struct {
        const char* label;
        std::string file;
        bool textured;
    } models[] = {
        {"OBJ", files.obj, true},
        {"glTF 2", files.gltf, true},
        {"binary glTF with its pictures inside", files.packedGlb, true},
        {"STL", files.stl, false},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.label);
        const Coverage covered = coverage(drawnPhase(work, model.file, "1", "3"));
        EXPECT_TRUE(framed(covered));
        // N.L per pixel lights most of what the plain shading shows.
        EXPECT_GT(litPixels(drawnPhase(work, model.file, "2", "3")), covered.pixels / 3);
        const CheckerPixels squares = countCheckerPixels(drawnPhase(work, model.file, "5", "1"));
        if (model.textured) {
            EXPECT_GT(squares.red, 500) << "the texture's red squares";
            EXPECT_GT(squares.green, 500) << "the texture's green squares";
        } else {
            EXPECT_EQ(squares.red + squares.green, 0) << "an STL has no texture";
        }
    }
}

// skindot3.bmp beside the OBJ is what the naming rule would take for skin.bmp; the MTL's norm
// names relief.bmp. The 3DS of the same mesh has relief.bmp's pixels as its skindot3.bmp.
TEST_F(ModelFormats, TheObjsOwnNormalMapWinsOverTheNamingRule) {
    const Image obj = drawnPhase(work, files.obj, "2", "3");
    const Image named = drawnPhase(work, files.named3ds, "2", "3", {"--up", "y"});
    EXPECT_TRUE(withinOne(obj, named));
    // The two maps light the cube differently, so the likeness above says which was taken.
    ASSERT_TRUE(
        writeContents(work.path() + "/named/skindot3.bmp", fileContents(files.namedNormalMap)));
    const Image other = drawnPhase(work, files.named3ds, "2", "3", {"--up", "y"});
    EXPECT_GT(difference(obj, other).pixels, 2000);

    const ToolRun inspected = runTool("lumivale-inspect", {files.obj});
    ASSERT_EQ(inspected.status, 0) << inspected.errors;
    const nlohmann::json json = nlohmann::json::parse(inspected.output);
    EXPECT_EQ(json["reader"], "assimp");
    EXPECT_EQ(json["formatUp"], "y");
    bool seen = false;
    for (const nlohmann::json& material : json["materials"]) {
        if (material["name"] == "skin") {
            seen = true;
            EXPECT_EQ(material["colourTextureFile"], files.colourTexture);
            EXPECT_EQ(material["normalMapFile"], files.ownNormalMap);
            EXPECT_EQ(material["normalMapSource"], "file normal map");
        }
    }
    EXPECT_TRUE(seen) << inspected.output;
}

TEST_F(ModelFormats, TheGltfGivesTheObjsPictures) {
    for (const char* phase : {"2.3", "5.1"}) {
        SCOPED_TRACE(phase);
        const std::string mode(1, phase[0]);
        const std::string step(1, phase[2]);
        const Image obj = drawnPhase(work, files.obj, mode.c_str(), step.c_str());
        EXPECT_TRUE(withinOne(drawnPhase(work, files.gltf, mode.c_str(), step.c_str()), obj))
            << "glTF 2";
        EXPECT_TRUE(withinOne(drawnPhase(work, files.packedGlb, mode.c_str(), step.c_str()), obj))
            << "binary glTF with its pictures inside";
    }
}

// Cut in half, each file loses what makes it whole; lumivale-render names the file and
// assimp's reason (or what the import found missing) in one message, and ends with status 1.
TEST_F(ModelFormats, AFileCutShortGivesItsMessage) {
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {files.obj, "Validation failed: Mesh  contains no faces"},
        {files.gltf, "no reader of assimp knows its content as that of a .gltf file"},
        {files.packedGlb, "its header claims "},
        {files.stl, "its STL text ends before its endsolid line"},
        {files.binaryStl, "Failed to determine STL storage representation"},
        {files.dae, "malformed XML"},
        {files.ply, "it holds no triangles (points and lines are not drawn)"},
        {files.binaryPly, "Validation failed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<char> bytes = fileContents(c.file);
        ASSERT_FALSE(bytes.empty());
        bytes.resize(bytes.size() / 2);
        ASSERT_TRUE(writeContents(c.file, bytes));
        const ToolRun drawn =
            runTool("lumivale-render", {"--model", c.file, "--out", work.path() + "/cut.bmp"});
        EXPECT_EQ(drawn.status, 1) << drawn.errors;
        // The message, then the tool's own line that repeats it.
        const std::string message = "Error: Unable to import the model file " + c.file + ": ";
        const std::vector<std::string> lines = linesStartingWith(drawn.errors, message);
        ASSERT_EQ(lines.size(), 1u) << drawn.errors;
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << drawn.errors;
    }
}
