// The first picture of the demo in a real window is the picture the scene draws headless for
// the same state and size: the window, its context and the key path add nothing and lose
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gl/gl_caps.h"
#include "image/image.h"
#include "platform/input_state.h"
#include "platform/load_report.h"
#include "platform/settings.h"
#include "platform/virtual_keys.h"
#include "scene/demo_state.h"
#include "scene/scene.h"
#include "tests/support/headless_gl.h"
#include "tests/support/real_window.h"
#include "tests/support/test_platform.h"

namespace {

constexpr int demoWidth = 320;
constexpr int demoHeight = 240;

using SceneStartup = RealWindowTest;

TEST_F(SceneStartup, F12AtStartUpEqualsTheHeadlessPictureOfTheSameState) {
    // The q3 mouse mode turns the camera by the cursor's distance from the window centre.
    ASSERT_TRUE(mouseMove(demoWidth / 2, demoHeight / 2));
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    // Held for a few frames: a frame may take half a second on llvmpipe in the sanitizer build.
    ASSERT_TRUE(keyDown("F12"));
    Image shot;
    if (waitForScreenshot("screen000.bmp", 20.0)) {
        shot = readImageFile(workDir() + "/screen000.bmp");
    }
    ASSERT_TRUE(keyUp("F12"));
    ASSERT_FALSE(shot.empty()) << demoErrors();
    expectEndsOnEscape();

    TestPlatform headless;
    ASSERT_TRUE(openHeadlessContext(headless, demoWidth, demoHeight));
    ScopedWorkingDirectory inDemoFolder(workDir());
    Settings settings;
    settings.width = demoWidth;
    settings.height = demoHeight;
    settings.fullscreen = false;
    Language language = Language::English;
    DemoState demoState;
    InputState inputState;
    GlCaps caps;
    RecordingReport report(RecordingReport::Echo::StandardError);
    Image drawn;
    {
        Scene scene(SceneContext{headless, settings, language, inputState, demoState, caps, report},
                    sceneFilesIn("data"));
        ASSERT_FALSE(report.failed());
        inputState.keys[VK_F12] = 1;
        scene.renderFrame();
        drawn = readImageFile("screen001.bmp");
    }
    headless.closeContext();
    ASSERT_EQ(drawn.pixels.size(), shot.pixels.size());
    int worst = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int(shot.pixels[i]) - int(drawn.pixels[i])));
    }
    EXPECT_LE(worst, 1);
}

}  // namespace
