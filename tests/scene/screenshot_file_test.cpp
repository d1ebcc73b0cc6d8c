// A screenshot whose file cannot be created gives up without touching what stands under the
// chosen name; whatever stands under a name of the series, even a link that leads nowhere,
// takes that name, and the capture moves on to the next free one.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "scene/screenshot.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

namespace {
bool pathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

void fillTheSeriesBefore(int last) {
    for (int i = 0; i < last; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "screen%03d.bmp", i);
        std::ofstream(name) << "x";
    }
}
}  // namespace

using ScreenshotFile = HeadlessGlTest;

TEST_F(ScreenshotFile, ANameThatCannotBeWrittenIsLeftAsItWas) {
    struct Case {
        const char* label;
        std::function<void()> prepare;  // in the working directory
        const char* chosen;
    };
    const Case cases[] = {
        {"the last name of a full series is a folder",
         [] {
             fillTheSeriesBefore(998);
             ASSERT_EQ(mkdir("screen998.bmp", 0700), 0);
         },
         "screen998.bmp"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ScopedWorkingDirectory inDir(dir.path());
        c.prepare();
        ASSERT_EQ(nextScreenshotName(""), c.chosen) << c.label;
        EXPECT_EQ(captureScreenshot("", width, height), "") << c.label;
        EXPECT_TRUE(pathExists(c.chosen)) << c.label << ": the capture removed it";
    }
}

// Each thing stands under screen005.bmp after five ordinary screenshots: the next two captures
// write screen006.bmp and screen007.bmp, and leave it as it was.
TEST_F(ScreenshotFile, AnythingUnderANameTakesItAndTheCaptureMovesOn) {
    struct Case {
        const char* label;
        std::function<void()> prepare;  // makes screen005.bmp in the working directory
    };
    const Case cases[] = {
        {"a link that leads nowhere",
         [] { ASSERT_EQ(symlink("screen-deleted.bmp", "screen005.bmp"), 0); }},
        {"a link into a folder that is gone",
         [] { ASSERT_EQ(symlink("unplugged/shots/screen005.bmp", "screen005.bmp"), 0); }},
        {"a link to itself", [] { ASSERT_EQ(symlink("screen005.bmp", "screen005.bmp"), 0); }},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("screen005.bmp", 0600), 0); }},
        {"a folder", [] { ASSERT_EQ(mkdir("screen005.bmp", 0700), 0); }},
        {"a file nobody may read",
         [] {
             std::ofstream("screen005.bmp") << "x";
             ASSERT_EQ(chmod("screen005.bmp", 0), 0);
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ScopedWorkingDirectory inDir(dir.path());
        fillTheSeriesBefore(5);
        c.prepare();
        struct stat before {};
        ASSERT_EQ(lstat("screen005.bmp", &before), 0) << c.label;
        EXPECT_EQ(nextScreenshotName(""), "screen006.bmp") << c.label;
        EXPECT_EQ(captureScreenshot("", width, height), "screen006.bmp") << c.label;
        EXPECT_EQ(captureScreenshot("", width, height), "screen007.bmp") << c.label;
        struct stat after {};
        ASSERT_EQ(lstat("screen005.bmp", &after), 0) << c.label << ": the capture removed it";
        EXPECT_EQ(after.st_ino, before.st_ino) << c.label;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.label;
        EXPECT_EQ(after.st_size, before.st_size) << c.label;
    }
}
