// lumivale-render against the demo itself: the picture the tool writes for a state equals the
// demo's own F12 screenshot of that state and size, taken in a real window under Xvfb.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_pictures.h"

namespace {
class RenderMatchesDemo : public RealWindowTest {
  protected:
    std::vector<uint8_t> demoScreenshot(const std::string& name) {
        return screenshotBytes(name, 15.0);
    }
};

TEST_F(RenderMatchesDemo, StartUpAndAGlobePhaseEqualTheDemosScreenshots) {
    // A size other than the default, with a row length that needs no padding and one that does
    // not fit the tool's default either.
    ASSERT_TRUE(startDemo("width = 640\nheight = 360\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    // No pause needed: F12 stays held until the screenshot is written, whenever the demo
    // gets to it.
    const std::vector<uint8_t> startUp = demoScreenshot("screen000.bmp");

    for (const char* name : {"o", "space", "space", "3"}) {  // globe, mode 2, phase 3
        ASSERT_TRUE(key(name));
    }
    const std::vector<uint8_t> globe = demoScreenshot("screen001.bmp");
    expectEndsOnEscape();

    TempDir out;
    expectSamePicture(startUp, renderedByTool(out, "start.bmp", {"--size", "640x360"}), "start-up");
    expectSamePicture(
        globe,
        renderedByTool(out, "globe.bmp",
                       {"--size", "640x360", "--view", "globe", "--mode", "2", "--phase", "3"}),
        "globe, mode 2, phase 3");
}

}  // namespace
