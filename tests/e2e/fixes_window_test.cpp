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
#include "tests/support/child_process.h"
#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_pictures.h"
#include "tests/support/wait_until.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first
};

class FixesWindow : public RealWindowTest {
  protected:
    // The window as it shows now, texts included.
    Picture windowPicture(unsigned long window, int width, int height) {
        const std::string png = workDir() + "/window.png";
        const std::string raw = workDir() + "/window.rgb";
        std::string ignored;
        if (!capture(window, png) ||
            runToEnd({"convert", png, "-depth", "8", "rgb:" + raw}, {}, ignored) != 0) {
            return {};
        }
        return {width, height, fileBytes(raw)};
    }

    // lumivale-render's frame with its texts, the same size.
    Picture toolPicture(const TempDir& out, const std::string& name, int width, int height,
                        const std::vector<std::string>& arguments) {
        std::vector<std::string> line = {
            "--size", std::to_string(width) + "x" + std::to_string(height), "--text"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        renderedByTool(out, name, line);
        Image image = readBmp(out.path() + "/" + name);
        swapRedBlue(image);
        flipRows(image);
        return {image.width, image.height, image.pixels};
    }
};

// The largest channel difference below the frame-rate row, which the two frames draw apart.
int worstBelowFrameRate(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) {
        return 256;
    }
    const size_t rowBytes = size_t(a.width) * 3;
    const size_t first = size_t(a.height / 30 + 1) * rowBytes;  // the text plane holds 30 rows
    int worst = 0;
    for (size_t i = first; i < a.rgb.size(); ++i) {
        worst = std::max(worst, std::abs(int(a.rgb[i]) - int(b.rgb[i])));
    }
    return worst;
}

TEST_F(FixesWindow, UStepsThroughTheFixesAndTheStatusLineFollows) {
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(clientSize(window, width, height));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    ASSERT_FALSE(screenshotBytes("screen000.bmp", 30.0).empty()) << "frames are drawn";

    TempDir out;
    const struct {
        const char* fixes;
        bool press;
    } steps[] = {{"none", false}, {"cube", true}, {"cube+levels", true}, {"none", true}};
    const Picture unfixed = toolPicture(out, "none.bmp", width, height, {});
    for (const auto& step : steps) {
        SCOPED_TRACE(step.fixes);
        if (step.press) {
            ASSERT_TRUE(keyTap("u"));  // quicker than a frame: it still counts, once
        }
        const Picture expected = toolPicture(out, std::string(step.fixes) + ".bmp", width, height,
                                             {"--fixes", step.fixes});
        if (std::string(step.fixes) == "none") {
            EXPECT_EQ(worstBelowFrameRate(expected, unfixed), 0);
        } else {
            EXPECT_GT(worstBelowFrameRate(expected, unfixed), 1) << "the line names the fix";
        }
        int worst = 256;
        waitUntil(
            [&] {
                worst = worstBelowFrameRate(windowPicture(window, width, height), expected);
                return worst <= 1;
            },
            20.0);
        EXPECT_LE(worst, 1) << "the window's texts are not those of --fixes " << step.fixes;
    }
    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
}

TEST_F(FixesWindow, F12OfTheDifferenceWithAFixEqualsTheToolsPicture) {
    ASSERT_TRUE(startDemo("width = 640\nheight = 360\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    for (const char* name : {"g", "g", "u"}) {  // difference, cube map
        ASSERT_TRUE(key(name));
    }
    const std::vector<uint8_t> modelCube = screenshotBytes("screen000.bmp", 30.0);
    for (const char* name : {"u", "o", "space", "space", "3"}) {  // both fixes, globe 2.3
        ASSERT_TRUE(key(name));
    }
    const std::vector<uint8_t> globeBoth = screenshotBytes("screen001.bmp", 30.0);
    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);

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
