/*
 * Checks the time between frames and the frame rate worked out from it. The timer reads a test
 * platform whose counts are moved by hand, so elapsed times are known exactly and no test waits.
 * The meter is fed frame times directly, with 0.2 seconds as the span to average over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/frame_timer.h"
#include "tests/support/test_platform.h"

class FrameTimerTest : public ::testing::Test {
  protected:
    // Has to be set before a timer is built, since the timer takes its starting count from this
    // platform.
    FrameTimerTest() { headless.manualClock = true; }
    TestPlatform headless;
};

TEST_F(FrameTimerTest, MillisecondFallbackMeasuresAcrossTheWrapAround) {
    headless.hasPerformanceCounter = false;
    headless.manualMilliseconds = 0xFFFFFFF0u;  // 16 ms before the count wraps
    FrameTimer timer(headless);
    EXPECT_FALSE(timer.usesPerformanceCounter());
    EXPECT_FLOAT_EQ(timer.elapsedSeconds(), 0.0f);
    headless.manualMilliseconds += 40;  // wraps to 24
    // 16 ms up to the wrap and 24 after it make 40; in unsigned 32-bit arithmetic 24 - 0xFFFFFFF0
    // is 40 too.
    EXPECT_FLOAT_EQ(timer.elapsedSeconds(), 0.040f);
    timer.restart();
    headless.manualMilliseconds += 7;
    EXPECT_FLOAT_EQ(timer.elapsedSeconds(), 0.007f);
}

TEST_F(FrameTimerTest, PerformanceCounterMeasuresItsTicks) {
    headless.manualCounter = 5'000'000;
    FrameTimer timer(headless);
    EXPECT_TRUE(timer.usesPerformanceCounter());
    headless.manualCounter += 2'500;  // ticks of 1 microsecond
    EXPECT_NEAR(timer.elapsedSeconds(), 0.0025f, 1e-7f);
    timer.restart();
    EXPECT_FLOAT_EQ(timer.elapsedSeconds(), 0.0f);
}

TEST_F(FrameTimerTest, TwoFramesInOneMillisecondDoNotTrapTheMeter) {
    headless.hasPerformanceCounter = false;
    FrameTimer timer(headless);
    RateMeter meter;
    // The clock has not moved, so this divides by zero and gives infinity; 1 / infinity then hands
    // the meter a frame of 0 seconds.
    const float frameRate = 1.0f / timer.elapsedSeconds();  // as the frame computes it
    EXPECT_TRUE(std::isinf(frameRate));
    const float shown = meter.update(1.0f / frameRate, 0.2f);
    EXPECT_EQ(shown, 0.0f);
    EXPECT_EQ(meter.frameCount, 1.0f);
    // Later ordinary frames average in the zero-length one.
    float last = shown;
    for (int i = 0; i < 25; ++i) {
        last = meter.update(0.01f, 0.2f);
    }
    EXPECT_TRUE(std::isfinite(last));
    // The zero-length frame adds to the count but not to the time: 21 frames over 0.2 seconds make
    // about 105.
    EXPECT_GT(last, 100.0f);
}

TEST(RateMeter, SteadyHundredFramesPerSecondShowsAFigureAboutEveryFifthOfASecond) {
    RateMeter meter;
    std::vector<int> publishedAt;
    for (int frame = 1; frame <= 200; ++frame) {
        const float before = meter.accumulatedSeconds;
        meter.update(0.01f, 0.2f);
        // The sum falls only when a figure is published and the average starts again.
        if (meter.accumulatedSeconds < before) {
            publishedAt.push_back(frame);
            EXPECT_NEAR(meter.shownRate, 100.0f, 0.6f);
        }
    }
    // With at most 21 frames to a figure, 200 frames hold at least 9.
    ASSERT_GE(publishedAt.size(), 9u);
    EXPECT_LE(publishedAt.front(), 21);
    for (size_t i = 1; i < publishedAt.size(); ++i) {
        const int gap = publishedAt[i] - publishedAt[i - 1];
        // 0.2 / 0.01 is 20, but the float sum may land just short of the span and need one frame
        // more.
        EXPECT_TRUE(gap == 20 || gap == 21) << gap;
    }
}

TEST(RateMeter, SlowFrameShowsItsOwnRateAtOnceAndRestartsTheAverage) {
    RateMeter meter;
    meter.update(0.01f, 0.2f);
    meter.update(0.01f, 0.2f);
    // 1 / 0.05 is 20, the rate of this frame alone; averaged with the two before it, the figure
    // would be near 43.
    EXPECT_FLOAT_EQ(meter.update(0.05f, 0.2f), 20.0f);
    EXPECT_EQ(meter.accumulatedSeconds, 0.0f);
    EXPECT_EQ(meter.frameCount, 0.0f);
    // Exactly 25 per second is still averaged, not shown at once.
    EXPECT_FLOAT_EQ(meter.update(0.04f, 0.2f), 20.0f);
    EXPECT_EQ(meter.frameCount, 1.0f);
}
