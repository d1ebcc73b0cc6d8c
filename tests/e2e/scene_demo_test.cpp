// The demo itself in a real window under Xvfb: the keys change what it draws, F12 files hold
// the picture without text, and its state survives an F1 rebuild.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "image/image.h"
#include "tests/support/real_window.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int demoWidth = 320;
constexpr int demoHeight = 240;
const std::string windowed = "width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n";

class SceneDemo : public RealWindowTest {
  protected:
    // A frame of the demo on llvmpipe takes a tenth of a second, half a second in the sanitizer
    // build; a key pressed and let go between two frames would never be seen, so each key is
    // held for a few frames. Keys sent through XTest do not repeat, so a long hold is one press.
    void tap(const std::string& name) {
        ASSERT_TRUE(keyDown(name));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(keyUp(name));
    }

    // The q3 mouse mode turns the camera by the cursor's distance from the window centre;
    // put it there so that the camera stays put.
    void centreCursor() { ASSERT_TRUE(mouseMove(demoWidth / 2, demoHeight / 2)); }

    // Holds F12 until the demo has written the whole file and returns it, read with the
    // program's own reader. The frame that takes it comes after every key let go before, so
    // the picture shows their effect without a pause first.
    Image screenshot(const std::string& name) {
        EXPECT_TRUE(keyDown("F12"));
        const bool written = waitForScreenshot(name, 50.0);
        EXPECT_TRUE(keyUp("F12"));
        Image image = written ? readImageFile(workDir() + "/" + name) : Image();
        if (image.empty()) {
            ADD_FAILURE() << "no " << name << "; the demo wrote:\n" << demoErrors();
            return Image();
        }
        swapRedBlue(image);
        return image;
    }

    // The window's picture once it differs from previous (a frame drawn after a key took
    // effect), or the last one seen when none does within the time.
    std::vector<uint8_t> windowPictureOtherThan(unsigned long window,
                                                const std::vector<uint8_t>& previous) {
        std::vector<uint8_t> picture;
        waitUntil(
            [&] {
                picture = windowRgb(window, demoWidth, demoHeight);
                return picture != previous;
            },
            20.0, 0.1);
        return picture;
    }
};

int largestDifference(const Image& a, const Image& b) {
    if (a.pixels.size() != b.pixels.size()) {
        return 256;
    }
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    }
    return worst;
}

TEST_F(SceneDemo, KeysChangeThePictureAndHelpStaysOutOfScreenshots) {
    centreCursor();
    ASSERT_TRUE(startDemo(windowed));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    const Image start = screenshot("screen000.bmp");
    tap("space");  // mode 1, phase 5: fixed-function texturing
    const Image modeOne = screenshot("screen001.bmp");
    EXPECT_GT(largestDifference(start, modeOne), 20);
    tap("1");  // wire frame
    const Image wire = screenshot("screen002.bmp");
    EXPECT_GT(largestDifference(modeOne, wire), 20);
    tap("o");  // the globe
    const Image globe = screenshot("screen003.bmp");
    EXPECT_GT(largestDifference(wire, globe), 20);

    const std::vector<uint8_t> before = windowRgb(window, demoWidth, demoHeight);
    ASSERT_TRUE(keyDown("h"));
    const std::vector<uint8_t> withHelp = windowPictureOtherThan(window, before);
    const Image shotWithHelp = screenshot("screen004.bmp");
    ASSERT_TRUE(keyUp("h"));
    ASSERT_EQ(before.size(), withHelp.size());
    EXPECT_NE(before, withHelp) << "the help page darkens and covers the window";
    EXPECT_LE(largestDifference(globe, shotWithHelp), 1) << "but never a screenshot";
    expectEndsOnEscape();
}

TEST_F(SceneDemo, CtrlLSwitchesTheLanguageAndF1KeepsTheDemoState) {
    centreCursor();
    ASSERT_TRUE(startDemo(windowed, {"LUMIVALE_ANSWER=yes"}));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    tap("space");
    tap("space");
    tap("space");  // mode 3
    tap("4");
    const Image defaultAmbient = screenshot("screen000.bmp");
    ASSERT_TRUE(keyDown("m"));  // the ambient term grows while M is held
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    ASSERT_TRUE(keyUp("m"));
    const std::vector<uint8_t> english = windowRgb(window, demoWidth, demoHeight);
    tap("ctrl+l");
    const std::vector<uint8_t> slovak = windowPictureOtherThan(window, english);
    EXPECT_NE(english, slovak) << "the status lines change language";
    const Image beforeRebuild = screenshot("screen001.bmp");
    EXPECT_GT(largestDifference(defaultAmbient, beforeRebuild), 5);

    tap("F1");  // full screen is refused on Xvfb at this size: a new window
    unsigned long rebuilt = 0;
    ASSERT_TRUE(waitForNewWindow(window, rebuilt));
    const Image afterRebuild = screenshot("screen002.bmp");
    EXPECT_LE(largestDifference(beforeRebuild, afterRebuild), 1)
        << "mode, phase and parameters carry over";
    expectEndsOnEscape();
}

}  // namespace
