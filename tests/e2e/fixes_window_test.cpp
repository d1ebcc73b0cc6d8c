// The fixes in the demo's real window under Xvfb: U steps none -> cube map -> cube map and
// renormalised levels -> none with the renderer's status line naming each (the window's own
// picture, texts and all, is what lumivale-render --text draws with the same fix), and F12 of
// the difference view with a fix on is what lumivale-render draws with --renderer difference
// and that fix.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"
#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_pictures.h"
#include "tests/support/wait_until.h"
#include "tests/tools/magick_decode.h"

namespace {

class FixesWindow : public RealWindowTest {
  protected:
    // lumivale-render's frame with its texts, the same size, below the frame-rate figure.
    std::vector<uint8_t> toolPicture(const TempDir& out, const std::string& name, int width,
                                     int height, const std::vector<std::string>& arguments) {
        std::vector<std::string> line = {
            "--size", std::to_string(width) + "x" + std::to_string(height), "--text"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        renderedByTool(out, name, line);
        return belowFrameRate(rgbTopDown(readBmp(out.path() + "/" + name)), width, height);
    }
};

// The largest channel difference of two pictures below the frame-rate figure, which the two
// frames draw apart.
int worstBelowFrameRate(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) {
        return 256;
    }
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    }
    return worst;
}

TEST_F(FixesWindow, UStepsThroughTheFixesAndTheStatusLineFollows) {
    constexpr int width = 320;
    constexpr int height = 240;
    unsigned long window = 0;
    ASSERT_TRUE(startWindowed("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n", width,
                              height, window));
    ASSERT_FALSE(screenshotBytes("screen000.bmp", 30.0).empty()) << "frames are drawn";

    TempDir out;
    const struct {
        const char* fixes;
        bool press;
    } steps[] = {{"none", false}, {"cube", true}, {"cube+levels", true}, {"none", true}};
    const std::vector<uint8_t> unfixed = toolPicture(out, "none.bmp", width, height, {});
    for (const auto& step : steps) {
        SCOPED_TRACE(step.fixes);
        if (step.press) {
            ASSERT_TRUE(keyTap("u"));  // quicker than a frame: it still counts, once
        }
        const std::vector<uint8_t> expected = toolPicture(out, std::string(step.fixes) + ".bmp",
                                                          width, height, {"--fixes", step.fixes});
        if (std::string(step.fixes) == "none") {
            EXPECT_EQ(worstBelowFrameRate(expected, unfixed), 0);
        } else {
            EXPECT_GT(worstBelowFrameRate(expected, unfixed), 1) << "the line names the fix";
        }
        int worst = 256;
        waitUntil(
            [&] {
                worst = worstBelowFrameRate(windowBelowFrameRate(window, width, height), expected);
                return worst <= 1;
            },
            20.0);
        EXPECT_LE(worst, 1) << "the window's texts are not those of --fixes " << step.fixes;
    }
    expectEndsOnEscape();
}

TEST_F(FixesWindow, F12OfTheDifferenceWithAFixEqualsTheToolsPicture) {
    ASSERT_TRUE(startDemo("width = 640\nheight = 360\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    for (const char* name : {"g", "g", "u"}) {  // difference, cube map
        ASSERT_FALSE(tapUntilChanged(window, 640, 360, name).empty());
    }
    const std::vector<uint8_t> modelCube = screenshotBytes("screen000.bmp", 30.0);
    for (const char* name : {"u", "o", "space", "space", "3"}) {  // both fixes, globe 2.3
        ASSERT_FALSE(tapUntilChanged(window, 640, 360, name).empty());
    }
    const std::vector<uint8_t> globeBoth = screenshotBytes("screen001.bmp", 30.0);
    expectEndsOnEscape();

    TempDir out;
    const std::vector<std::string> difference = {"--size", "640x360", "--renderer", "difference"};
    std::vector<std::string> model = difference;
    model.insert(model.end(), {"--fixes", "cube"});
    const std::vector<uint8_t> unfixed = renderedByTool(out, "unfixed.bmp", difference);
    ASSERT_NE(modelCube, unfixed) << "the screenshot is the difference without the fix";
    expectSamePicture(modelCube, renderedByTool(out, "model.bmp", model),
                      "model, mode 5, difference, cube map");
    std::vector<std::string> globe = difference;
    globe.insert(globe.end(),
                 {"--view", "globe", "--mode", "2", "--phase", "3", "--fixes", "cube+levels"});
    expectSamePicture(globeBoth, renderedByTool(out, "globe.bmp", globe),
                      "globe, mode 2, phase 3, difference, both fixes");
}

}  // namespace
