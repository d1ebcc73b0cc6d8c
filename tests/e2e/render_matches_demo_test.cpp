// lumivale-render against the demo itself: the picture the tool writes for a state equals the
// demo's own F12 screenshot of that state and size, taken in a real window under Xvfb.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

class RenderMatchesDemo : public RealWindowTest {
  protected:
    // F12, held until the demo has written the whole file, then the file's bytes.
    std::vector<uint8_t> demoScreenshot(const std::string& name) {
        EXPECT_TRUE(keyDown("F12"));
        const bool written = waitForScreenshot(name, 15.0);
        EXPECT_TRUE(keyUp("F12"));
        if (!written) {
            ADD_FAILURE() << "no " << name << "; the demo wrote:\n" << demoErrors();
            return {};
        }
        return fileBytes(workDir() + "/" + name);
    }
};

std::vector<uint8_t> renderedByTool(const TempDir& out, const std::string& name,
                                    const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {std::string(LUMIVALE_BUILD_DIR) + "/lumivale-render", "--data",
                                     std::string(LUMIVALE_BUILD_DIR) + "/data", "--out",
                                     out.path() + "/" + name};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    const int status = runToEnd(argv, {}, output, 60.0);
    EXPECT_EQ(status, 0) << "lumivale-render " << name;
    return fileBytes(out.path() + "/" + name);
}

// The headers must agree exactly; the pixels within 1 per channel (the window's context and
// the headless one may round a blend differently).
void expectSamePicture(const std::vector<uint8_t>& demo, const std::vector<uint8_t>& tool,
                       const std::string& what) {
    ASSERT_GT(demo.size(), 54u) << what;
    ASSERT_EQ(demo.size(), tool.size()) << what;
    EXPECT_TRUE(std::equal(demo.begin(), demo.begin() + 54, tool.begin())) << what;
    int worst = 0;
    size_t differing = 0;
    for (size_t i = 54; i < demo.size(); ++i) {
        const int difference = std::abs(int(demo[i]) - int(tool[i]));
        worst = std::max(worst, difference);
        differing += difference != 0;
    }
    EXPECT_LE(worst, 1) << what << ": " << differing << " bytes differ";
}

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
    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);

    TempDir out;
    expectSamePicture(startUp, renderedByTool(out, "start.bmp", {"--size", "640x360"}), "start-up");
    expectSamePicture(
        globe,
        renderedByTool(out, "globe.bmp",
                       {"--size", "640x360", "--view", "globe", "--mode", "2", "--phase", "3"}),
        "globe, mode 2, phase 3");
}

}  // namespace
