/*
 * Checks how a material's texture name leads to its colour texture and its normal map. Two tests
 * call the path functions alone; the others write small pictures, load a two-material model and
 * look at the indices, file names and reports that result. The texture list holds one colour slot
 * per material, followed, when bump maps are loaded, by one normal-map slot per material, so
 * material 1 of 2 uses slots 1 and 3. Pictures must be on disk before the model is loaded, since
 * the search depends on which files are present.
 */
#include <gtest/gtest.h>

#include "model_gl/model3ds.h"
#include "tests/model3ds/model_gl.h"

namespace {

// The slash stays in the result, so a file name can be appended as it is. Backslashes do not
// separate: a path with no forward slash gives an empty directory.
TEST(MaterialTextures, DirectoryIsEverythingUpToTheLastSlash) {
    struct Case {
        const char* path;
        const char* directory;
    };
    const Case cases[] = {
        {"data/024model/model.3ds", "data/024model/"},
        {"model.3ds", ""},
        {"data\\024model\\model.3ds", ""},
        {"/abs/model.3ds", "/abs/"},
        {"dir/", "dir/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modelDirectory(c.path), c.directory) << c.path;
    }
}

TEST(MaterialTextures, CandidatesInOrderFromTheLastDot) {
    // The PNG candidates come last in their groups, after the three formats the rule began with.
    const std::vector<std::string> expected = {
        "data/024model/STONEdot3.bmp", "data/024model/STONEdot3.jpg", "data/024model/STONEdot3.tga",
        "data/024model/STONEdot3.png", "data/024model/STONEbump.bmp", "data/024model/STONEbump.jpg",
        "data/024model/STONEbump.tga", "data/024model/STONEbump.png", "data/024model/STONE.JPG"};
    // Two suffixes times four extensions, then the texture's own name as the last resort: nine
    // candidates.
    EXPECT_EQ(normalMapCandidates("data/024model/", "STONE.JPG"), expected);
    // Only the last extension is cut off: "a.b.tga" leaves "a.b", and "dot3.bmp" is added to that.
    EXPECT_EQ(normalMapCandidates("", "a.b.tga").front(), "a.bdot3.bmp");
    // A name without a dot yields no candidates at all, not even the name itself.
    EXPECT_TRUE(normalMapCandidates("d/", "NODOT").empty());
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the fixture
// get a suite of their own.
class MaterialTexturesGl : public ModelGlTest {};

// The untextured material comes first, so that STONE has index 1 and a mix-up of material and
// texture slots shows in the tests.
File3ds stoneModel(const std::string& textureFile = "STONE.BMP") {
    File3ds file;
    Material3ds plain;
    plain.name = "plain";
    Material3ds stone;
    stone.name = "STONE";
    stone.textureMap = TextureMap3ds{textureFile};
    file.materials = {plain, stone};
    file.objects = {unitSquare("square", "STONE")};
    return file;
}

TEST_F(MaterialTexturesGl, FirstPresentCandidateBecomesTheNormalMap) {
    struct Case {
        std::vector<std::string> present;  // besides the colour texture STONE.BMP
        std::string used;
        std::array<uint8_t, 3>
            texel;  // a ready map as stored, a flat height map as (127, 127, 255)
    };
    // The rows show in turn that dot3 beats bump whatever the extension, that bmp beats tga within
    // each suffix, that a lone later candidate is still found, and that the colour texture itself
    // serves as the height map when nothing else is there.
    const std::vector<Case> cases = {
        {{"STONEdot3.tga", "STONEbump.bmp"}, "STONEdot3.tga", {200, 127, 180}},
        {{"STONEdot3.bmp", "STONEdot3.tga"}, "STONEdot3.bmp", {200, 127, 180}},
        {{"STONEbump.tga", "STONEbump.bmp"}, "STONEbump.bmp", {127, 127, 255}},
        {{"STONEbump.tga"}, "STONEbump.tga", {127, 127, 255}},
        {{}, "STONE.BMP", {127, 127, 255}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.used);
        // Each case has its own folder; pictures left by an earlier case would otherwise count as
        // candidates.
        const std::string folder = "case" + std::to_string(i);
        writeSolidBmp(folder + "/STONE.BMP", 90, 90, 90);
        for (const std::string& name : c.present) {
            if (name.find(".tga") != std::string::npos) {
                writeSolidTga(folder + "/" + name, 200, 127, 180);
            } else {
                writeSolidBmp(folder + "/" + name, 200, 127, 180);
            }
        }
        const Model3ds& m = load(stoneModel(), BumpMaps::Load, folder);
        EXPECT_FALSE(report.failed());
        EXPECT_TRUE(report.messages.empty());
        ASSERT_EQ(m.textures.size(), 4u);
        const ModelMaterial& stone = m.materials[1];
        EXPECT_EQ(stone.textureIndex, 1);
        ASSERT_EQ(stone.bumpIndex, 3);
        // In the second row both files hold the same colour, so the file name, not the texel,
        // tells which one was taken.
        EXPECT_EQ(m.textures[3].fileName, dir.path() + "/" + folder + "/" + c.used);
        EXPECT_EQ(firstTexel(m.textures[3].name()), c.texel);
        EXPECT_EQ(m.textures[1].fileName, dir.path() + "/" + folder + "/STONE.BMP");
    }
}

TEST_F(MaterialTexturesGl, MaterialsWithoutTexturesAndWithoutBumpMaps) {
    writeSolidBmp("STONE.BMP", 90, 90, 90);
    writeSolidBmp("STONEdot3.bmp", 200, 127, 180);
    // STONEdot3.bmp is present, so the -1 below comes from the option and not from a failed
    // search.
    const Model3ds& m = load(stoneModel(), BumpMaps::Skip);
    EXPECT_FALSE(report.failed());
    ASSERT_EQ(m.textures.size(), 2u);  // no normal-map half
    // A material without a texture still takes its slot, which keeps slot and material numbers
    // equal; the GL name in it stays 0.
    EXPECT_EQ(m.materials[0].textureIndex, 0);
    EXPECT_EQ(m.materials[0].bumpIndex, -1);
    EXPECT_EQ(m.textures[0].name(), 0u);
    EXPECT_EQ(m.materials[1].textureIndex, 1);
    EXPECT_EQ(m.materials[1].bumpIndex, -1);
    EXPECT_NE(m.textures[1].name(), 0u);
}

TEST_F(MaterialTexturesGl, MissingColourTextureEndsTheLoading) {
    File3ds file = stoneModel("MISSING.BMP");
    Material3ds later;
    later.name = "later";
    // This material needs no texture, so its index would be set if loading went on past the
    // failure.
    file.materials.push_back(later);
    const Model3ds& m = load(file, BumpMaps::Load, "models");
    EXPECT_TRUE(report.failed());
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].caption, "Nenájdený súbor");
    EXPECT_EQ(report.messages[0].text, dir.path() + "/models/MISSING.BMP");
    // The material before the failing one keeps the index it was given.
    EXPECT_EQ(m.materials[0].textureIndex, 0);
    EXPECT_EQ(m.materials[1].textureIndex, -1);
    EXPECT_EQ(m.materials[2].textureIndex, -1);  // after the failing one
    // The rest of the construction still ran.
    EXPECT_EQ(m.objects[0].tangents.size(), 4u);
}

TEST_F(MaterialTexturesGl, ModelInTheWorkingDirectoryAndBackslashPaths) {
    writeSolidBmp("STONE.BMP", 90, 90, 90);
    writeSolidBmp("STONEdot3.bmp", 200, 127, 180);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(write3ds(stoneModel(), bytes, error));
    dir.write("model.3ds", std::string(bytes.begin(), bytes.end()));
    // Where the backslash is an ordinary character, this is one file directly in the directory,
    // not a file in a folder "sub".
    dir.write("sub\\model.3ds", std::string(bytes.begin(), bytes.end()));
    // The paths below are relative, so the model and its textures are found only while this object
    // is alive.
    ScopedWorkingDirectory inside(dir.path());
    for (const char* path : {"model.3ds", "sub\\model.3ds"}) {
        SCOPED_TRACE(path);
        ModelOptions options;
        options.filter = TextureFilter::Nearest;
        model = std::make_unique<Model3ds>(path, options, caps, report);
        EXPECT_FALSE(report.failed());
        // The directory part is empty for both paths, so the names stay bare and the pictures come
        // from the working directory.
        EXPECT_EQ(model->textures[1].fileName, "STONE.BMP");
        EXPECT_EQ(model->textures[3].fileName, "STONEdot3.bmp");
    }
}

}  // namespace
