// Chords whose modifier is held for a while and whose key is tapped at its end, the way a quick
// hand does it: Ctrl down, then L pressed, L and Ctrl let go within a few milliseconds. The frame
// that sees the L must see the Ctrl with it, or L alone moves the light to the camera.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/real_window.h"
#include "tests/support/tool_pictures.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int demoWidth = 320;
constexpr int demoHeight = 240;
// The frame-rate figure fills the first of the text plane's 30 rows and changes from frame to
// frame; the rows below it change only when what is shown does.
constexpr int frameRateRows = demoHeight / 30 + 1;

class Chords : public RealWindowTest {
  protected:
    // The window as ImageMagick sees it, raw RGB rows from the top, without the frame rate.
    std::vector<uint8_t> windowBelowFrameRate(unsigned long window) {
        const std::string path = workDir() + "/window.rgb";
        EXPECT_TRUE(capture(window, path));
        std::vector<uint8_t> picture = fileBytes(path);
        const size_t skipped = static_cast<size_t>(frameRateRows) * demoWidth * 3;
        picture.erase(picture.begin(), picture.begin() + std::min(skipped, picture.size()));
        return picture;
    }

    // The window once two captures in a row agree and satisfy wanted; empty when that does
    // not happen within the time.
    std::vector<uint8_t> steadyWindow(
        unsigned long window, const std::function<bool(const std::vector<uint8_t>&)>& wanted) {
        std::vector<uint8_t> last;
        std::vector<uint8_t> steady;
        waitUntil(
            [&] {
                const std::vector<uint8_t> now = windowBelowFrameRate(window);
                if (!now.empty() && now == last && wanted(now)) {
                    steady = now;
                }
                last = now;
                return !steady.empty();
            },
            20.0, 0.1);
        return steady;
    }
};

TEST_F(Chords, AQuickCtrlLSwitchesTheLanguageEveryTimeAndNeverMovesTheLight) {
    // The camera stays put with the cursor at the window's centre.
    ASSERT_TRUE(mouseMove(demoWidth / 2, demoHeight / 2));
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    // The model view, mode 5, its light away from the camera: L alone would move it there.
    const std::vector<uint8_t> before = screenshotBytes("screen000.bmp", 60.0);
    ASSERT_FALSE(before.empty());
    const std::vector<uint8_t> english =
        steadyWindow(window, [](const std::vector<uint8_t>&) { return true; });
    ASSERT_FALSE(english.empty());

    std::vector<uint8_t> slovak;
    constexpr int chords = 6;
    for (int chord = 1; chord <= chords; ++chord) {
        ASSERT_TRUE(keyDown("Control_L"));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ASSERT_TRUE(keyCommands({"key", "l", "keyup", "Control_L"}));
        const bool toSlovak = chord % 2 == 1;
        const std::vector<uint8_t> shown = steadyWindow(window, [&](const std::vector<uint8_t>& p) {
            if (!toSlovak) {
                return p == english;
            }
            return p.size() == english.size() && p != english && (slovak.empty() || p == slovak);
        });
        ASSERT_FALSE(shown.empty())
            << "chord " << chord << " of " << chords << " did not switch the language to "
            << (toSlovak ? "Slovak" : "English") << " (or changed more than the texts)";
        if (toSlovak) {
            slovak = shown;
        }
    }
    // Every chord switched the texts and nothing else: the lit object is as it was.
    EXPECT_EQ(screenshotBytes("screen001.bmp", 60.0), before) << "the light moved";

    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
}

}  // namespace
