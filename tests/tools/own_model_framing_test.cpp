// Models as users bring them, made by assimp from OBJ files: lumivale-render frames each (it
// covers a fair part of the picture, not all of it), lights each per pixel, and shows their
// textures: a Y-up tower 100 times the built-in model's size with a PNG texture named in
// another case, an untextured cube, a texture named with a Windows path, a grey TGA texture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model3ds/model_placement.h"
#include "tests/support/own_model.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/own_model_pictures.h"

namespace {

struct Fixture {
    const char* label;
    OwnTexture texture;
    OwnMesh mesh;
    std::vector<std::string> options;
};

// 100 times the built-in model's largest side.
const OwnMesh hugeTower = {true, 100.0f * builtInModelLargestSide};

TEST(OwnModelFraming, EachIsFramedAndLitPerPixel) {
    const Fixture fixtures[] = {
        {"a Y-up tower 100 times the size, PNG named in capitals",
         {"SKIN.PNG", "skin.png"},
         hugeTower,
         {"--up", "y"}},
        {"an untextured cube", {"", ""}, {}, {}},
        {"a texture named .\\maps\\Skin.bmp", {".\\maps\\Skin.bmp", "maps/skin.bmp"}, {}, {}},
        {"a grey TGA texture", {"stone.tga", "stone.tga"}, {}, {}},
    };
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.label);
        TempDir work;
        OwnModel model;
        std::string error;
        ASSERT_TRUE(writeOwnModel(work.path(), model, error, fixture.texture, fixture.mesh))
            << error;
        const Image plain = drawnPhase(work, model.modelFile, "1", "3", fixture.options);
        const Coverage covered = coverage(plain);
        EXPECT_TRUE(framed(covered));
        // N.L per pixel lights most of what the plain shading shows.
        const Image diffuse = drawnPhase(work, model.modelFile, "2", "3", fixture.options);
        EXPECT_GT(litPixels(diffuse), covered.pixels / 3) << "N.L is not black";
    }
}

// The tower stands up: fitted or in its own units, taller than wide, as in its file; read as
// Z-up it lies on its back along the view and shows its square end.
TEST(OwnModelFraming, AYUpModelStandsUpWithOrWithoutTheFit) {
    TempDir work;
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(work.path(), model, error, {"SKIN.PNG", "skin.png"}, hugeTower))
        << error;
    const Coverage fitted = coverage(drawnPhase(work, model.modelFile, "1", "3", {"--up", "y"}));
    const Coverage own =
        coverage(drawnPhase(work, model.modelFile, "1", "3", {"--up", "y", "--fit", "off"}));
    const Coverage onItsBack = coverage(drawnPhase(work, model.modelFile, "1", "3"));
    EXPECT_GT(fitted.height, 2 * fitted.width);
    EXPECT_TRUE(framed(own)) << "the views follow a model kept in its own units";
    EXPECT_GT(own.height, 2 * own.width);
    EXPECT_NEAR(double(own.pixels), double(fitted.pixels), 0.1 * double(fitted.pixels))
        << "its own units are seen as the fitted model is";
    EXPECT_LT(onItsBack.height, 2 * onItsBack.width);
    // The PNG's own texels show in the textured phase.
    const CheckerPixels textured =
        countCheckerPixels(drawnPhase(work, model.modelFile, "1", "4", {"--up", "y"}));
    EXPECT_GT(textured.red, 300);
    EXPECT_GT(textured.green, 300);
}

// The untextured cube takes its orange material as its base: its full sum is orange, not the
// grey of a white base, and its N.L is as smooth as the fixed-function shading.
TEST(OwnModelFraming, AnUntexturedModelShowsItsDiffuseColour) {
    TempDir work;
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(work.path(), model, error, {"", ""})) << error;
    const Image sum = drawnPhase(work, model.modelFile, "5", "3");
    long orange = 0;
    for (size_t i = 0; i + 2 < sum.pixels.size(); i += size_t(sum.components)) {
        const int r = sum.pixels[i], g = sum.pixels[i + 1], b = sum.pixels[i + 2];
        orange += r > 60 && r > g + 20 && g > b + 20;
    }
    EXPECT_GT(orange, coverage(sum).pixels / 2);
}

// A grey texture modulates the lit colour by its greys: in 1.4 each pixel is the untextured
// shading of 1.3 times 60 / 255 or 200 / 255. (Uploaded as alpha, it changed nothing there.)
TEST(OwnModelFraming, AGreyTextureShowsItsGreysInTheTexturedPhase) {
    TempDir work;
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(work.path(), model, error, {"stone.tga", "stone.tga"})) << error;
    const Image plain = drawnPhase(work, model.modelFile, "1", "3");
    const Image textured = drawnPhase(work, model.modelFile, "1", "4");
    ASSERT_EQ(plain.pixels.size(), textured.pixels.size());
    long dark = 0;
    long bright = 0;
    for (size_t i = 0; i + 2 < plain.pixels.size(); i += size_t(plain.components)) {
        const int shade = plain.pixels[i + 1];
        if (shade < 80) {
            continue;  // too dark to tell the ratio
        }
        const double ratio = double(textured.pixels[i + 1]) / shade;
        const int spread = std::abs(int(textured.pixels[i]) - int(textured.pixels[i + 2]));
        dark += ratio > 0.17 && ratio < 0.31 && spread <= 3;
        bright += ratio > 0.72 && ratio < 0.85 && spread <= 3;
    }
    EXPECT_GT(dark, 1000);
    EXPECT_GT(bright, 1000);
}

}  // namespace
