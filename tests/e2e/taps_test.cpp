// Keys tapped as quickly as xdotool taps them (pressed and let go about 12 ms apart) while the
// demo draws a slow frame: the model's mode 5, where it starts, in a large window. Each tap
// counts, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image.h"
#include "tests/support/real_window.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int largeWidth = 1600;
constexpr int largeHeight = 1200;

class Taps : public RealWindowTest {
  protected:
    Taps() {
        xvfbWidth = largeWidth;
        xvfbHeight = largeHeight;
    }
};

TEST_F(Taps, QuickTapsCountDuringASlowFrame) {
    ASSERT_TRUE(mouseMove(largeWidth / 2, largeHeight / 2));  // the camera stays put
    // The settings file says 320x240 and asks about full screen: the command line wins.
    unsigned long window = 0;
    ASSERT_TRUE(startWindowed("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = m\n",
                              largeWidth, largeHeight, window, {},
                              {"--window", "--size", "1600x1200"}));

    const Image start = tappedScreenshot("screen000.bmp");
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.width, largeWidth);
    EXPECT_TRUE(waitUntil(
        [&] {
            return demoOutput().find("Screenshot written: screen000.bmp\n") != std::string::npos;
        },
        10.0))
        << "standard output: " << demoOutput();

    // A screenshot taken in the frame that sees the space tap may still show the old mode;
    // the next ones show the new one.
    ASSERT_TRUE(keyTap("space"));
    bool changed = false;
    for (int shot = 1; shot <= 3 && !changed; ++shot) {
        const Image after = tappedScreenshot("screen00" + std::to_string(shot) + ".bmp");
        ASSERT_FALSE(after.empty());
        changed = after.pixels != start.pixels;
    }
    EXPECT_TRUE(changed) << "a tap of space changes the mode";

    const std::vector<uint8_t> english = windowBelowFrameRate(window, largeWidth, largeHeight);
    ASSERT_TRUE(keyTap("ctrl+l"));
    std::vector<uint8_t> slovak;
    EXPECT_TRUE(waitUntil(
        [&] {
            slovak = windowBelowFrameRate(window, largeWidth, largeHeight);
            return slovak.size() == english.size() && slovak != english;
        },
        20.0, 0.2))
        << "a tap of Ctrl+L switches the status lines' language";

    expectEndsOnEscape(EscapePress::Tapped);
}

}  // namespace
