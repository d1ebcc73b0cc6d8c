// Keys tapped as quickly as xdotool taps them (pressed and let go about 12 ms apart) while the
// demo draws a slow frame: the model's mode 5, where it starts, in a large window. Each tap
// counts, once.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/image.h"
#include "tests/support/real_window.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int largeWidth = 1600;
constexpr int largeHeight = 1200;
// The frame-rate figure changes from frame to frame; the rows below it change only when what
// is shown does.
constexpr int frameRateRows = 40;

class Taps : public RealWindowTest {
  protected:
    Taps() {
        xvfbWidth = largeWidth;
        xvfbHeight = largeHeight;
    }

    // A tap of F12 and the screenshot it writes, read with the program's own reader.
    Image tappedScreenshot(const std::string& name) {
        EXPECT_TRUE(keyTap("F12"));
        if (!waitForScreenshot(name, 50.0)) {
            ADD_FAILURE() << "a tap of F12 wrote no " << name;
            return Image();
        }
        return readImageFile(workDir() + "/" + name);
    }

    // The window as ImageMagick sees it, raw RGB rows from the top, without the frame rate.
    std::vector<uint8_t> windowBelowFrameRate(unsigned long window) {
        const std::string path = workDir() + "/window.rgb";
        EXPECT_TRUE(capture(window, path));
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> picture(std::istreambuf_iterator<char>(file), {});
        const size_t skipped = static_cast<size_t>(frameRateRows) * largeWidth * 3;
        picture.erase(picture.begin(), picture.begin() + std::min(skipped, picture.size()));
        return picture;
    }
};

TEST_F(Taps, QuickTapsCountDuringASlowFrame) {
    ASSERT_TRUE(mouseMove(largeWidth / 2, largeHeight / 2));  // the camera stays put
    // The settings file says 320x240 and asks about full screen: the command line wins.
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = m\n", {},
                          {"--window", "--size", "1600x1200"}));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(clientSize(window, width, height));
    EXPECT_EQ(width, largeWidth);
    EXPECT_EQ(height, largeHeight);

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

    const std::vector<uint8_t> english = windowBelowFrameRate(window);
    ASSERT_TRUE(keyTap("ctrl+l"));
    std::vector<uint8_t> slovak;
    EXPECT_TRUE(waitUntil(
        [&] {
            slovak = windowBelowFrameRate(window);
            return slovak.size() == english.size() && slovak != english;
        },
        20.0, 0.2))
        << "a tap of Ctrl+L switches the status lines' language";

    ASSERT_TRUE(keyTap("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
}

}  // namespace
