// A model's textures as users have them: named in another letter case or with Windows paths,
// in PNG, and now and then a file that is there but cannot be read.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model3ds/model_gl.h"

namespace {

// Each test writes picture files under models/, loads a square that names one of them and checks
// which files became textures and what was reported. In these loads the colour texture sits at
// index 0 and its bump map, found by a name derived from it, at index 1.
class TextureFiles : public ModelGlTest {
  protected:
    // One textured square whose material names textureFile; loaded from dir/models/.
    const Model3ds& loadNaming(const std::string& textureFile) {
        File3ds file;
        Material3ds material;
        // The square refers to its material by this name, so the two must stay equal for the
        // texture to belong to it.
        material.name = "skin";
        material.textureMap = TextureMap3ds{textureFile};
        file.materials = {material};
        file.objects = {unitSquare("square", "skin")};
        return load(file, BumpMaps::Load, "models");
    }

    // Ends in a slash, so that expected file names are built by plain appending.
    std::string models() const { return dir.path() + "/models/"; }
};

TEST_F(TextureFiles, NamesWithWindowsPathsAndAnotherCaseFindTheirFiles) {
    writeSolidPng("models/sub/stone.png", 200, 40, 10);
    writeSolidPng("models/sub/StoneDot3.PNG", 128, 128, 255);
    // The stored name differs from the disk in every way at once: a leading dot part, backslashes,
    // and other letter case in both the folder and the file. The bump map's name is formed from it
    // and matched without regard to case as well.
    const Model3ds& m = loadNaming(".\\SUB\\Stone.PNG");
    EXPECT_FALSE(report.failed());
    EXPECT_TRUE(report.messages.empty());
    ASSERT_EQ(m.textures.size(), 2u);
    EXPECT_EQ(m.textures[0].fileName, models() + "sub/stone.png");
    // Reading a texel back proves that the right picture was loaded and not merely named; the two
    // files have different colours, so a swap would show.
    EXPECT_EQ(firstTexel(m.textures[0].name()), (std::array<uint8_t, 3>{200, 40, 10}));
    ASSERT_EQ(m.materials[0].bumpIndex, 1);
    EXPECT_EQ(m.textures[1].fileName, models() + "sub/StoneDot3.PNG");
    EXPECT_EQ(firstTexel(m.textures[1].name()), (std::array<uint8_t, 3>{128, 128, 255}));
}

TEST_F(TextureFiles, PngCandidatesComeAfterTheOthersOfTheirGroup) {
    const struct {
        std::vector<std::string> present;  // besides the colour texture
        std::string used;
    } cases[] = {
        {{"skindot3.tga", "skindot3.png"}, "skindot3.tga"},
        {{"skindot3.png", "skinbump.bmp"}, "skindot3.png"},
        {{"skinbump.png", "skinbump.tga"}, "skinbump.tga"},
        {{"skinbump.png"}, "skinbump.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        // Candidates left from the previous case could win over the ones under test, so the folder
        // is emptied and the colour texture written anew. On the first pass there is nothing to
        // remove, which is not an error.
        std::filesystem::remove_all(models());
        writeSolidBmp("models/skin.bmp", 90, 90, 90);
        for (const std::string& name : c.present) {
            if (name.find(".tga") != std::string::npos) {
                writeSolidTga("models/" + name, 200, 127, 180);
            } else if (name.find(".png") != std::string::npos) {
                writeSolidPng("models/" + name, 200, 127, 180);
            } else {
                writeSolidBmp("models/" + name, 200, 127, 180);
            }
        }
        const Model3ds& m = loadNaming("skin.bmp");
        EXPECT_FALSE(report.failed());
        EXPECT_EQ(m.textures[1].fileName, models() + c.used);
    }
}

// A candidate that is there but damaged is passed over with its reason; a colour texture that
// is there but damaged fails with the usual box, its reason noted before it.
TEST_F(TextureFiles, FilesThatAreThereButUnreadableSayWhy) {
    writeSolidBmp("models/skin.bmp", 90, 90, 90);
    // The text starts with the BMP signature but is 19 bytes long, so it is taken for a bitmap and
    // then fails on its 54 bytes of headers. The search goes on to skinbump.bmp.
    dir.write("models/skindot3.bmp", "BM and nothing else");
    writeSolidBmp("models/skinbump.bmp", 128, 128, 128);
    const Model3ds& first = loadNaming("skin.bmp");
    EXPECT_FALSE(report.failed());
    EXPECT_TRUE(report.messages.empty());
    EXPECT_EQ(first.textures[1].fileName, models() + "skinbump.bmp");
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0], "cannot read " + models() +
                                   "skindot3.bmp: its data is damaged: it ends inside its 54 "
                                   "bytes of headers");

    // The report collects over both loads, so the first load's note must go before the second is
    // counted. The messages were already checked to be empty.
    report.notes.clear();
    dir.write("models/PAINT.png", "GIF89a and the rest of a GIF");
    loadNaming("paint.png");
    EXPECT_TRUE(report.failed());
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].caption, "Nenájdený súbor");
    // The box names the file as it was found on disk, PAINT.png, and not as the model spells it.
    EXPECT_EQ(report.messages[0].text, models() + "PAINT.png");
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0], "cannot read " + models() +
                                   "PAINT.png: its format is not supported: it is a GIF "
                                   "picture, not a PNG picture");
}

// With nothing found, the message keeps the stored name, dot and backslashes included. There are
// no notes, because no file was there to fail at being read.
TEST_F(TextureFiles, AMissingTextureIsNamedAsTheModelGivesIt) {
    loadNaming(".\\maps\\Gone.png");
    EXPECT_TRUE(report.failed());
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text, models() + ".\\maps\\Gone.png");
    EXPECT_TRUE(report.notes.empty());
}

}  // namespace
