// F12 in a window made smaller than the settings' size writes the window's own size, with the
// window's own pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "image/image.h"
#include "tests/support/real_window.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int shrunkWidth = 400;
constexpr int shrunkHeight = 300;

class ShrunkWindow : public RealWindowTest {};

TEST_F(ShrunkWindow, F12WritesTheWindowsOwnSizeAndPixels) {
    ASSERT_TRUE(mouseMove(320, 240));  // the camera stays put
    ASSERT_TRUE(startDemo("width = 640\nheight = 480\ncolorbit = 24\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    ASSERT_TRUE(resizeWindow(window, shrunkWidth, shrunkHeight));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            return clientSize(window, width, height) && width == shrunkWidth &&
                   height == shrunkHeight;
        },
        20.0, 0.1))
        << "the window is " << width << "x" << height;
    ASSERT_TRUE(mouseMove(shrunkWidth / 2, shrunkHeight / 2));

    // Screenshots until two in a row agree: the camera has settled in the new size.
    Image shot;
    Image previous;
    for (int n = 0; n < 6; ++n) {
        const std::string name = "screen00" + std::to_string(n) + ".bmp";
        ASSERT_TRUE(keyTap("F12"));
        ASSERT_TRUE(waitForScreenshot(name, 50.0));
        previous = shot;
        shot = readImageFile(workDir() + "/" + name);
        if (!previous.empty() && previous.pixels == shot.pixels) {
            break;
        }
    }
    ASSERT_EQ(shot.width, shrunkWidth);
    ASSERT_EQ(shot.height, shrunkHeight);

    // ImageMagick's capture as a 24-bit BMP, read back by the program's own reader.
    const std::string path = workDir() + "/window.bmp";
    ASSERT_TRUE(capture(window, "bmp3:" + path));
    const Image onScreen = readImageFile(path);
    ASSERT_EQ(onScreen.width, shrunkWidth);
    ASSERT_EQ(onScreen.height, shrunkHeight);
    ASSERT_EQ(onScreen.bgrOrder, shot.bgrOrder);

    // The status lines are on screen only; below them (the lower half of the window, the
    // first rows of both bottom-up pictures) every pixel is the screenshot's.
    int worst = 0;
    long lit = 0;
    const size_t lowerHalf = size_t(shrunkWidth) * (shrunkHeight / 2) * 3;
    for (size_t i = 0; i < lowerHalf; ++i) {
        worst = std::max(worst, std::abs(int(shot.pixels[i]) - int(onScreen.pixels[i])));
        lit += onScreen.pixels[i] > 16 ? 1 : 0;
    }
    EXPECT_LE(worst, 1) << "the screenshot holds the window's own pixels";
    EXPECT_GT(lit, 1000) << "the compared part shows the model, not only black";

    expectEndsOnEscape(EscapePress::Tapped);
}

}  // namespace
