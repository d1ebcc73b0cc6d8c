// The start-up moments a launcher reads: one line per moment, once, on the monotonic clock that
// the launcher reads too, and nothing at all unless asked for.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/startup_moments.h"

namespace {

std::string written(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    return text;
}

double monotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(StartupMoments, EachMomentIsOneLineOnceOnTheMonotonicClock) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const double before = monotonicNow();
    {
        StartupMoments moments(file);
        moments.mark(StartupMoment::ContextMade);
        moments.mark(StartupMoment::StartScreenShown);
        moments.mark(StartupMoment::ContextMade);  // a rebuild reaches it again
        moments.mark(StartupMoment::FirstFrameDrawn);
    }
    const double after = monotonicNow();
    std::istringstream lines(written(file));
    std::fclose(file);

    std::vector<std::string> names;
    double previous = before;
    std::string prefix, name;
    double at = 0.0;
    while (lines >> prefix >> name >> at) {
        EXPECT_EQ(prefix, "lumivale-timestamp:");
        names.push_back(name);
        // Microseconds are written; the clock is the one steady_clock reads.
        EXPECT_GE(at, previous - 1e-6) << name;
        EXPECT_LE(at, after + 1e-6) << name;
        previous = at;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"context", "start-screen", "first-frame"}));
}

TEST(StartupMoments, NothingIsWrittenWithoutTheVariable) {
    ASSERT_EQ(unsetenv("LUMIVALE_TIMESTAMPS"), 0);
    StartupMoments unasked;
    ASSERT_EQ(setenv("LUMIVALE_TIMESTAMPS", "0", 1), 0);
    StartupMoments declined;
    unsetenv("LUMIVALE_TIMESTAMPS");
    // Both would write to standard error; capture it for the two marks.
    testing::internal::CaptureStderr();
    unasked.mark(StartupMoment::SceneBuilt);
    declined.mark(StartupMoment::SceneBuilt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ASSERT_EQ(setenv("LUMIVALE_TIMESTAMPS", "1", 1), 0);
    StartupMoments asked;
    unsetenv("LUMIVALE_TIMESTAMPS");
    testing::internal::CaptureStderr();
    asked.mark(StartupMoment::SceneBuilt);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("lumivale-timestamp: scene ", 0), 0u);
}

}  // namespace
