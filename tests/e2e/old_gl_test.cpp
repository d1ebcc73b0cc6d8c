// The demo on an old OpenGL: Mesa told to offer only GL 1.3 (which has the three extensions
// the demo needs, but no GLSL). The window's context must still be made, both views draw
// their per-pixel mode as on a new GL, and the shader twin says once why it cannot run.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_pictures.h"
#include "tests/support/wait_until.h"

namespace {

const std::string refusal =
    "The shader twin needs GLSL 1.20, which this OpenGL lacks: the picture stays fixed function.";

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class OldGl : public RealWindowTest {
  protected:
    // The demo in a 640 x 360 window on GL 1.3; the cursor at the window's centre keeps the
    // model camera put.
    void startOnGl13(unsigned long& window) {
        ASSERT_TRUE(mouseMove(320, 180));
        ASSERT_TRUE(startDemo("width = 640\nheight = 360\nfullscreen = n\n",
                              {"MESA_GL_VERSION_OVERRIDE=1.3"}));
        ASSERT_TRUE(waitForWindow(window));
    }
};

TEST_F(OldGl, AGl13ContextDrawsBothViewsAndTheTwinRefusesOnce) {
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(startOnGl13(window));
    const std::vector<uint8_t> model = screenshotBytes("screen000.bmp", 60.0);
    ASSERT_FALSE(tapUntilChanged(window, 640, 360, "o").empty());
    const std::vector<uint8_t> globe = screenshotBytes("screen001.bmp", 60.0);
    EXPECT_EQ(occurrences(demoErrors(), "GLSL"), 0u) << demoErrors();

    // G tries the twin: refused with one message, the picture stays the fixed one, and later
    // presses say nothing more.
    ASSERT_TRUE(keyTap("g"));
    EXPECT_TRUE(waitUntil([&] { return occurrences(demoErrors(), refusal) > 0; }, 30.0))
        << "standard error:\n"
        << demoErrors();
    // Each later tap is seen by the frame that writes the screenshot after it, or by one
    // before: the next tap comes in a frame of its own.
    for (const char* shot : {"screen002.bmp", "screen003.bmp"}) {
        SCOPED_TRACE(shot);
        ASSERT_TRUE(keyTap("g"));
        const std::vector<uint8_t> globeAfterG = screenshotBytes(shot, 60.0);
        EXPECT_EQ(occurrences(demoErrors(), refusal), 1u) << demoErrors();
        EXPECT_EQ(occurrences(demoErrors(), "GLSL"), 1u) << demoErrors();
        EXPECT_EQ(globeAfterG, globe);
    }

    expectEndsOnEscape();

    // Mode 5 of each view, as the tool draws it on the headless context of today's GL.
    TempDir out;
    expectSamePicture(model, renderedByTool(out, "model.bmp", {"--size", "640x360"}),
                      "model, mode 5, GL 1.3");
    expectSamePicture(globe,
                      renderedByTool(out, "globe.bmp", {"--size", "640x360", "--view", "globe"}),
                      "globe, mode 5, GL 1.3");
}

// Modes 1 to 4 of both views on GL 1.3, each in its last phase, as the tool draws them.
TEST_F(OldGl, AGl13ContextDrawsEveryModeOfBothViews) {
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(startOnGl13(window));
    struct Shot {
        std::string view;
        int mode;
        std::vector<uint8_t> picture;
    };
    std::vector<Shot> shots;
    std::string view = "model";
    for (int mode = 1; mode <= 4; ++mode) {
        ASSERT_FALSE(tapUntilChanged(window, 640, 360, "space").empty());
        for (int side = 0; side < 2; ++side) {
            const std::string name = "screen00" + std::to_string(shots.size()) + ".bmp";
            shots.push_back({view, mode, screenshotBytes(name, 60.0)});
            if (side == 0) {
                ASSERT_FALSE(tapUntilChanged(window, 640, 360, "o").empty());
                view = view == "model" ? "globe" : "model";
            }
        }
    }
    expectEndsOnEscape();

    TempDir out;
    for (const Shot& shot : shots) {
        const std::string what = shot.view + ", mode " + std::to_string(shot.mode) + ", GL 1.3";
        expectSamePicture(shot.picture,
                          renderedByTool(out, shot.view + std::to_string(shot.mode) + ".bmp",
                                         {"--size", "640x360", "--view", shot.view, "--mode",
                                          std::to_string(shot.mode)}),
                          what);
    }
}

// The versions between GL 1.3 and the 2.1 SDL asks for by default start as well.
TEST_F(OldGl, Gl15AndGl20ContextsStartAndDrawTheModel) {
    TempDir out;
    const std::vector<uint8_t> tool = renderedByTool(out, "model.bmp", {"--size", "320x240"});
    for (const std::string version : {"1.5", "2.0"}) {
        SCOPED_TRACE("GL " + version);
        ASSERT_TRUE(startDemo("width = 320\nheight = 240\nfullscreen = n\n",
                              {"MESA_GL_VERSION_OVERRIDE=" + version}));
        unsigned long window = 0;
        ASSERT_TRUE(waitForWindow(window));
        expectSamePicture(screenshotBytes("screen000.bmp", 60.0), tool, "model, mode 5");
        ASSERT_NO_FATAL_FAILURE(expectEndsOnEscape());
        std::remove((workDir() + "/screen000.bmp").c_str());
    }
}

}  // namespace
