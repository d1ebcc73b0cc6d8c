/*
 * Writes a timestamped line to the chosen stream the first time each start-up moment arrives; with
 * no stream, mark returns before reading the clock.
 */
#include "platform/startup_moments.h"

#include <time.h>

#include <cstdlib>
#include <cstring>

const char* startupMomentName(StartupMoment moment) {
    switch (moment) {
        case StartupMoment::ContextMade:
            return "context";
        case StartupMoment::CapsProbed:
            return "caps";
        case StartupMoment::StartScreenShown:
            return "start-screen";
        case StartupMoment::SceneBuilt:
            return "scene";
        case StartupMoment::FirstFrameDrawn:
            break;
    }
    return "first-frame";
}

StartupMoments::StartupMoments() {
    const char* value = std::getenv("LUMIVALE_TIMESTAMPS");
    if (value != nullptr && std::strcmp(value, "1") == 0) {
        out = stderr;
    }
}

void StartupMoments::mark(StartupMoment moment) {
    // The enumerator's value indexes marked, so its five slots must cover every StartupMoment.
    const int index = static_cast<int>(moment);
    if (out == nullptr || marked[index]) {
        return;
    }
    marked[index] = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are cut to microseconds and zero-padded: 5000000 becomes 5000, printed as
    // .005000.
    std::fprintf(out, "lumivale-timestamp: %s %lld.%06ld\n", startupMomentName(moment),
                 static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
    std::fflush(out);
}
