// The sanitizer build's leak check at exit, without LSAN_OPTIONS: the demo, whose system
// libraries leave memory behind (D-Bus through SDL_Init, the GL driver), ends with status 0
// after Escape, and a program that loses memory of its own still fails with a report.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"

namespace {

// The test runs pass a suppressions file in LSAN_OPTIONS; these runs must do with the list
// compiled into the programs.
const std::string noLeakOptions = "LSAN_OPTIONS=";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using SanitizerDemo = RealWindowTest;

TEST_F(SanitizerDemo, EndsWithStatusZeroAfterEscapeWithoutALeakReport) {
    ASSERT_TRUE(startDemo("width = 320\nheight = 240\nfullscreen = n\n", {noLeakOptions}));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window, 120.0));
    // A frame has been drawn and written: the GL driver is loaded and in use.
    ASSERT_FALSE(screenshotBytes("screen000.bmp", 120.0).empty());
    expectEndsOnEscape(EscapePress::Held, 120.0);
    EXPECT_FALSE(contains(demoErrors(), "LeakSanitizer")) << demoErrors();
}

TEST(SanitizerLeaks, ALeakOfTheProgramsOwnIsStillReported) {
    TempDir work;
    ChildProcess program;
    ChildProcess::Options options;
    options.setEnv = {noLeakOptions};
    options.errorFile = work.path() + "/stderr.txt";
    ASSERT_TRUE(program.start({std::string(LUMIVALE_BUILD_DIR) + "/lumivale-own-leak"}, options))
        << program.error();
    ASSERT_TRUE(program.wait(60.0));
    const std::string report = readWholeFile(options.errorFile);
    EXPECT_NE(program.status(), 0) << report;
    EXPECT_TRUE(contains(report, "ERROR: LeakSanitizer: detected memory leaks")) << report;
    EXPECT_TRUE(contains(report, "loseAnImage")) << report;
    EXPECT_TRUE(contains(report, "own_leak.cpp")) << report;
}

}  // namespace
