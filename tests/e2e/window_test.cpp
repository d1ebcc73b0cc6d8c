/*
 * Drives the demo in a real window and checks how it opens, switches with F1 and ends. Each test
 * starts the demo with a settings text, lets it act on a key, a close request or the lack of a
 * display, and then reads the exit status, the client size or the standard error text. The tests
 * of F1 hold the key down until the outcome shows, a new window or the end of the process.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/real_window.h"

namespace {
const std::string windowed640 = "width = 640\nheight = 480\nfullscreen = n\n";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

using RealWindow = RealWindowTest;

TEST_F(RealWindow, OpensTheSettingsSizeAndEndsWithStatusZeroOnEscape) {
    unsigned long window = 0;
    // One setting without spaces but with a trailing comment, and one line ending in \r\n: the
    // 720x400 window shows that both are read.
    ASSERT_TRUE(startWindowed("width = 720\nheight=400 // a comment\nfullscreen = n\r\n", 720, 400,
                              window));
    expectEndsOnEscape();
}

TEST_F(RealWindow, ClosingTheWindowEndsWithStatusZero) {
    ASSERT_TRUE(startDemo(windowed640));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    ASSERT_TRUE(closeWindow(window));
    // Starts at -1, so that a status nobody filled in cannot pass for 0.
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
}

TEST_F(RealWindow, RefusedFullScreenAtF1GoesOnInAWindowOnYes) {
    ASSERT_TRUE(startDemo(windowed640, {"LUMIVALE_ANSWER=yes"}));
    unsigned long first = 0;
    ASSERT_TRUE(waitForWindow(first));
    ASSERT_TRUE(keyDown("F1"));
    unsigned long second = 0;
    // The switch replaces the window, so the wait is given the old one to tell the two apart.
    ASSERT_TRUE(waitForNewWindow(first, second));
    ASSERT_TRUE(keyUp("F1"));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(clientSize(second, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    const std::string errors = demoErrors();
    EXPECT_TRUE(contains(errors,
                         "Chyba pri inicializacii grafickeho rezimu: The graphics mode is not "
                         "supported.\n"))
        << errors;
    EXPECT_TRUE(contains(
        errors, "Chyba: Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?\n"))
        << errors;
    expectEndsOnEscape();
}

TEST_F(RealWindow, RefusedFullScreenAtF1EndsWithStatusOneOnNo) {
    ASSERT_TRUE(startDemo(windowed640, {"LUMIVALE_ANSWER=no"}));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    // No keyUp follows: on the answer no the process ends with the key still down.
    ASSERT_TRUE(keyDown("F1"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(demoErrors(), "ERROR: Program se uzavrie.\n")) << demoErrors();
}

TEST_F(RealWindow, F1SwitchesToTheScreensOwnModeAndBack) {
    // The screen's own size is a mode that full screen can have, so no answer is prepared here.
    ASSERT_TRUE(startDemo("width = " + std::to_string(screenWidth) +
                          "\nheight = " + std::to_string(screenHeight) + "\nfullscreen = n\n"));
    unsigned long windowed = 0;
    ASSERT_TRUE(waitForWindow(windowed));
    ASSERT_TRUE(keyDown("F1"));
    unsigned long fullscreen = 0;
    ASSERT_TRUE(waitForNewWindow(windowed, fullscreen));
    ASSERT_TRUE(keyUp("F1"));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(clientSize(fullscreen, width, height));
    EXPECT_EQ(width, screenWidth);
    EXPECT_EQ(height, screenHeight);
    // F1 was let go above, which makes this a fresh press and not a key still held.
    ASSERT_TRUE(keyDown("F1"));
    unsigned long again = 0;
    ASSERT_TRUE(waitForNewWindow(fullscreen, again));
    ASSERT_TRUE(keyUp("F1"));
    expectEndsOnEscape();
    EXPECT_FALSE(contains(demoErrors(), "Chyba")) << demoErrors();
}

TEST_F(RealWindow, WithoutAnyDisplayItSaysSoAndEndsWithStatusOne) {
    ASSERT_TRUE(startDemoWithoutDisplay(windowed640));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(contains(demoErrors(), "no display available")) << demoErrors();
}
