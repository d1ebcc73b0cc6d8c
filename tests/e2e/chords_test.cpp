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

using Chords = RealWindowTest;

TEST_F(Chords, AQuickCtrlLSwitchesTheLanguageEveryTimeAndNeverMovesTheLight) {
    // The camera stays put with the cursor at the window's centre.
    ASSERT_TRUE(mouseMove(demoWidth / 2, demoHeight / 2));
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    // The model view, mode 5, its light away from the camera: L alone would move it there.
    const std::vector<uint8_t> before = screenshotBytes("screen000.bmp", 60.0);
    ASSERT_FALSE(before.empty());
    const std::vector<uint8_t> english = steadyWindow(
        window, demoWidth, demoHeight, [](const std::vector<uint8_t>&) { return true; });
    ASSERT_FALSE(english.empty());

    std::vector<uint8_t> slovak;
    constexpr int chords = 6;
    for (int chord = 1; chord <= chords; ++chord) {
        ASSERT_TRUE(keyDown("Control_L"));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ASSERT_TRUE(keyCommands({"key", "l", "keyup", "Control_L"}));
        const bool toSlovak = chord % 2 == 1;
        const std::vector<uint8_t> shown =
            steadyWindow(window, demoWidth, demoHeight, [&](const std::vector<uint8_t>& p) {
                if (!toSlovak) {
                    return p == english;
                }
                return p.size() == english.size() && p != english &&
                       (slovak.empty() || p == slovak);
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

    expectEndsOnEscape();
}

}  // namespace
