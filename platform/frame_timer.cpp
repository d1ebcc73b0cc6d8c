/*
 * Measures elapsed time with the performance counter, or with the millisecond clock when there is
 * no usable counter. The constructor chooses once, and the later calls keep to that clock, so
 * start and end share a unit.
 */
#include "platform/frame_timer.h"

#include "platform/platform.h"

FrameTimer::FrameTimer(Platform& platform) : clocks(&platform) {
    int64_t ticksPerSecond = 0;
    if (clocks->performanceFrequency(ticksPerSecond) && ticksPerSecond > 0) {
        frequency = ticksPerSecond;
        startCount = clocks->performanceCounter();
        usesCounter = true;
        secondsPerTick = static_cast<float>(1.0 / static_cast<double>(frequency));
    } else {
        usesCounter = false;
        startMillis = clocks->milliseconds();
        frequency = 1000;
        secondsPerTick = 0.001f;
    }
}

float FrameTimer::elapsedSeconds() {
    if (usesCounter) {
        const int64_t ticks = clocks->performanceCounter() - startCount;
        return static_cast<float>(ticks) * secondsPerTick;
    }
    // Unsigned difference: the millisecond count's wrap-around is harmless.
    const uint32_t millis = clocks->milliseconds() - startMillis;
    return static_cast<float>(millis) * secondsPerTick;
}

void FrameTimer::restart() {
    if (usesCounter) {
        startCount = clocks->performanceCounter();
    } else {
        startMillis = clocks->milliseconds();
    }
}

float RateMeter::update(float frameSeconds, float windowSeconds) {
    // A frame of 0.05 s shows 20 at once and discards the partial average.
    if (frameSeconds > 0.04f) {
        accumulatedSeconds = 0.0f;
        frameCount = 0.0f;
        shownRate = 1.0f / frameSeconds;
    } else {
        accumulatedSeconds += frameSeconds;
        frameCount += 1.0f;
        // The window must be exceeded, not just reached: with frames of 1/64 s and a window of 0.5
        // s, the 33rd frame updates the rate, 33 / 0.515625 = 64.
        if (accumulatedSeconds > windowSeconds) {
            shownRate = frameCount / accumulatedSeconds;
            accumulatedSeconds = 0.0f;
            frameCount = 0.0f;
        }
    }
    return shownRate;
}
