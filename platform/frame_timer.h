#pragma once
// Wall-clock time between frames, and the smoothed frame rate of the status line.

#include <cstdint>

class Platform;

class FrameTimer {
  public:
    // Reads the clocks of platform, which must outlive the timer.
    explicit FrameTimer(Platform& platform);
    float elapsedSeconds();
    void restart();

    bool usesPerformanceCounter() const { return usesCounter; }

  private:
    Platform* clocks;
    int64_t frequency = 0;
    float secondsPerTick = 0.0f;
    uint32_t startMillis = 0;
    bool usesCounter = false;
    int64_t startCount = 0;
};

struct RateMeter {
    float accumulatedSeconds = 0.0f;
    float frameCount = 0.0f;
    float shownRate = 0.0f;

    // Feeds one frame's duration; slow frames show their own rate at once, fast ones are
    // averaged over at least windowSeconds.
    float update(float frameSeconds, float windowSeconds);
};
