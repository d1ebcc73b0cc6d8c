#pragma once
// The moments of start-up that a launcher times from outside the process (lumivale-bench
// startup). With LUMIVALE_TIMESTAMPS=1 in the environment each moment is written to standard
// error the first time it is reached, as the line
//     lumivale-timestamp: NAME SECONDS
// where SECONDS is CLOCK_MONOTONIC (the clock of std::chrono::steady_clock, the same in every
// process of the machine) with microseconds. Without the variable nothing is written and
// nothing else changes either way.

#include <cstdio>

enum class StartupMoment {
    ContextMade,       // the window's rendering context is current
    CapsProbed,        // the capability probe of the first scene is done
    StartScreenShown,  // the start screen is swapped to the window
    SceneBuilt,        // the first scene's construction is done
    FirstFrameDrawn,   // the first frame of a scene is swapped to the window
};

// The NAME of the line: "context", "caps", "start-screen", "scene", "first-frame".
const char* startupMomentName(StartupMoment moment);

class StartupMoments {
  public:
    // Writes when LUMIVALE_TIMESTAMPS is 1.
    StartupMoments();
    // Writes to out (null: nowhere), whatever the environment says.
    explicit StartupMoments(std::FILE* out) : out(out) {}

    // The line of moment, the first time only; an F1 rebuild reaches them all again.
    void mark(StartupMoment moment);

  private:
    std::FILE* out = nullptr;
    bool marked[5] = {};
};
