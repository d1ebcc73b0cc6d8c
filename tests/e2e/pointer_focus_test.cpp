// The q3 mouse mode in a real window: it holds the pointer on the client area's centre wherever
// the window is, lets go of it while another X client has the focus, and takes it back without
// a jump.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/other_x_window.h"
#include "tests/support/real_window.h"
#include "tests/support/wait_until.h"

namespace {

constexpr int demoWidth = 320;
constexpr int demoHeight = 240;
const std::string windowed = "width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n";

class PointerFocus : public RealWindowTest {
  protected:
    // Waits until the pointer is at (x, y), where the demo puts it.
    ::testing::AssertionResult pointerComesTo(int x, int y) {
        int seenX = -1;
        int seenY = -1;
        waitUntil([&] { return mouseLocation(seenX, seenY) && seenX == x && seenY == y; }, 30.0,
                  0.05);
        if (seenX == x && seenY == y) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the pointer stays at (" << seenX << ", " << seenY
                                             << "), not (" << x << ", " << y << ")";
    }

    // Several frames of the demo.
    static void someFrames() { std::this_thread::sleep_for(std::chrono::milliseconds(800)); }
};

TEST_F(PointerFocus, HeldOnlyWithTheFocusAndTakenBackWithoutAJump) {
    ASSERT_TRUE(startDemo(windowed));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    // Away from the screen's origin: the centre is the client area's, in screen coordinates.
    ASSERT_TRUE(moveWindow(window, 200, 150));
    const int centreX = 200 + demoWidth / 2;
    const int centreY = 150 + demoHeight / 2;
    ASSERT_TRUE(pointerComesTo(centreX, centreY));
    someFrames();
    const std::vector<uint8_t> still = windowBelowFrameRate(window, demoWidth, demoHeight);

    // Another client takes the focus, and the user's pointer goes over it: the demo leaves it
    // there, and does not turn by it.
    OtherXWindow other;
    std::string error;
    ASSERT_TRUE(other.open(xvfb.display(), 700, 500, 60, 60, error)) << error;
    ASSERT_TRUE(focusWindow(other.id()));
    ASSERT_TRUE(mouseMove(730, 530));
    for (int sample = 0; sample < 4; ++sample) {
        someFrames();
        int x = 0;
        int y = 0;
        ASSERT_TRUE(mouseLocation(x, y));
        EXPECT_EQ(x, 730) << "sample " << sample;
        EXPECT_EQ(y, 530) << "sample " << sample;
    }
    EXPECT_EQ(windowBelowFrameRate(window, demoWidth, demoHeight), still)
        << "nothing turned without the focus";

    // The focus back: the pointer is taken onto the centre, and that turns nothing.
    ASSERT_TRUE(focusWindow(window));
    ASSERT_TRUE(pointerComesTo(centreX, centreY));
    someFrames();
    EXPECT_EQ(windowBelowFrameRate(window, demoWidth, demoHeight), still)
        << "no jump when the focus came back";

    // And it turns as before: 40 pixels right of the centre, taken back to it.
    ASSERT_TRUE(mouseMove(centreX + 40, centreY));
    ASSERT_TRUE(pointerComesTo(centreX, centreY));
    someFrames();
    EXPECT_NE(windowBelowFrameRate(window, demoWidth, demoHeight), still)
        << "the pointer turned the camera";

    expectEndsOnEscape();
}

}  // namespace
