// Texture names as Windows programs store them, found on a file system that tells letter case
// apart: a folder of files stands in for what a user copies beside a model.

#include <gtest/gtest.h>

#include "model3ds/texture_names.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TextureNames, BackslashesSeparateFoldersAndLeadingDotPartsGo) {
    const struct {
        const char* stored;
        const char* path;
    } cases[] = {
        {"IMAGE1.JPG", "IMAGE1.JPG"},
        {".\\wal67ar_small.jpg", "wal67ar_small.jpg"},
        {"./wal67ar_small.jpg", "wal67ar_small.jpg"},
        {".\\.\\maps\\wall.tga", "maps/wall.tga"},
        {"sub\\tex.bmp", "sub/tex.bmp"},
        {"..\\shared\\tex.bmp", "../shared/tex.bmp"},
        {".hidden.bmp", ".hidden.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textureNameAsPath(c.stored), c.path) << c.stored;
    }
}

TEST(TextureNames, CaseInsensitiveMatchPrefersTheExactNameThenByteOrder) {
    const std::vector<std::string> entries = {"tex.BMP", "Tex.bmp", "TEX.bmp", "other.bmp"};
    EXPECT_EQ(caseInsensitiveMatch(entries, "tex.bmp"), "TEX.bmp");  // 'T' < 't' in bytes
    EXPECT_EQ(caseInsensitiveMatch(entries, "Tex.bmp"), "Tex.bmp");
    EXPECT_EQ(caseInsensitiveMatch(entries, "OTHER.BMP"), "other.bmp");
    EXPECT_EQ(caseInsensitiveMatch(entries, "tex.bm"), "");
    // Only A to Z fold: other letters must match as they are.
    EXPECT_EQ(caseInsensitiveMatch({"\xC3\xA1.bmp"}, "\xC3\x81.BMP"), "");
}

TEST(TextureNames, FindsFilesAsWindowsWouldHave) {
    TempDir dir;
    const std::string model = dir.path() + "/model/";
    dir.write("model/IMAGE1.jpg", "x");
    dir.write("model/wal67ar_small.jpg", "x");
    dir.write("model/sub/tex.bmp", "x");
    dir.write("model/Textures/Wall.TGA", "x");
    dir.write("model/many/Tex.png", "x");
    dir.write("model/many/TEX.png", "x");
    dir.write("model/many/tex.PNG", "x");
    dir.write("model/exact/stone.jpg", "x");
    dir.write("model/exact/STONE.jpg", "x");
    dir.write("model/STONE.BMP/inside", "x");  // a folder that only looks like the file
    const struct {
        const char* stored;
        std::string found;
    } cases[] = {
        {"IMAGE1.JPG", model + "IMAGE1.jpg"},
        {"image1.jpg", model + "IMAGE1.jpg"},
        {".\\wal67ar_small.jpg", model + "wal67ar_small.jpg"},
        {".\\WAL67AR_SMALL.JPG", model + "wal67ar_small.jpg"},
        {"sub\\tex.bmp", model + "sub/tex.bmp"},
        {"SUB\\TEX.BMP", model + "sub/tex.bmp"},
        {"textures\\wall.tga", model + "Textures/Wall.TGA"},
        {"many\\tex.png", model + "many/TEX.png"},  // the first match in byte order
        {"exact\\stone.jpg", model + "exact/stone.jpg"},
        // Not there in any case: the name as the model gives it, for the message.
        {"MISSING.JPG", model + "MISSING.JPG"},
        {".\\sub\\missing.bmp", model + ".\\sub\\missing.bmp"},
        {"stone.bmp", model + "stone.bmp"},
        {"sub\\tex.bmp\\deeper.bmp", model + "sub\\tex.bmp\\deeper.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findTextureFile(model, c.stored), c.found) << c.stored;
    }
    // One load's names share the folders' listings, and find the same files.
    FolderListings listings;
    for (const auto& c : cases) {
        EXPECT_EQ(findTextureFile(model, c.stored, listings), c.found) << c.stored;
    }
    // A name that exists as stored is taken as it is, backslash and all.
    dir.write("model/odd\\name.bmp", "x");
    EXPECT_EQ(findTextureFile(model, "odd\\name.bmp"), model + "odd\\name.bmp");
}

TEST(TextureNames, AModelInTheWorkingDirectoryLooksThere) {
    TempDir dir;
    dir.write("Skin.PNG", "x");
    ScopedWorkingDirectory inside(dir.path());
    EXPECT_EQ(findTextureFile("", ".\\skin.png"), "Skin.PNG");
    EXPECT_EQ(findTextureFile("", "none.png"), "none.png");
}

}  // namespace
