// The demo on assets of the user's own: a model written by assimp, with its texture beside it
// in a folder of its own, and a picture of one's own on the globe; an OBJ read as it is, with
// its own normal map, drawn as lumivale-render draws it.

#include <gtest/gtest.h>

#include <string>

#include "image/image.h"
#include "tests/support/format_fixtures.h"
#include "tests/support/own_model.h"
#include "tests/support/real_window.h"
#include "tests/support/tool_pictures.h"
#include "tests/support/wait_until.h"

namespace {

using OwnAssets = RealWindowTest;

TEST_F(OwnAssets, TheDemoDrawsAModelAndAGlobePictureOfOnesOwn) {
    OwnModel model;
    std::string error;
    ASSERT_TRUE(writeOwnModel(workDir() + "/mine", model, error)) << error;
    ASSERT_TRUE(mouseMove(160, 120));  // the camera stays put
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n", {},
                          {"--model", model.modelFile, "--globe-texture", model.textureFile}));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));

    const CheckerPixels onModel = countCheckerPixels(tappedScreenshot("screen000.bmp"));
    EXPECT_GT(onModel.red, 300) << "the cube's red squares";
    EXPECT_GT(onModel.green, 300) << "the cube's green squares";

    ASSERT_TRUE(keyTap("o"));  // the globe
    CheckerPixels onGlobe;
    for (int shot = 1; shot <= 3 && onGlobe.red + onGlobe.green < 1000; ++shot) {
        onGlobe = countCheckerPixels(tappedScreenshot("screen00" + std::to_string(shot) + ".bmp"));
    }
    EXPECT_GT(onGlobe.red, 300) << "the globe wears the checker";
    EXPECT_GT(onGlobe.green, 300);

    expectEndsOnEscape(EscapePress::Tapped);
    EXPECT_EQ(demoErrors(), "");
}

// Mode 2 (space twice from mode 5), phase 3: N.L, where the OBJ's own normal map shows in
// every lit pixel.
TEST_F(OwnAssets, TheDemoDrawsAnObjWithItsOwnNormalMapAsTheToolDoes) {
    FormatFixtures files;
    std::string error;
    ASSERT_TRUE(writeFormatFixtures(workDir() + "/formats", files, error)) << error;
    ASSERT_TRUE(mouseMove(160, 120));  // the camera stays put
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n", {},
                          {"--model", files.obj}));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    for (const char* name : {"space", "space", "3"}) {
        ASSERT_FALSE(tapUntilChanged(window, 320, 240, name).empty());
    }
    const std::vector<uint8_t> demo = screenshotBytes("screen000.bmp", 60.0);
    expectEndsOnEscape(EscapePress::Tapped);
    EXPECT_EQ(demoErrors(), "");

    TempDir out;
    expectSamePicture(
        demo,
        renderedByTool(out, "obj23.bmp",
                       {"--model", files.obj, "--size", "320x240", "--mode", "2", "--phase", "3"}),
        "OBJ, mode 2, phase 3");
}

}  // namespace
